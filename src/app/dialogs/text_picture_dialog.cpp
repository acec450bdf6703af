/*
 * Renders typed text as a device picture, or as a band that scrolls across the LCD, and previews
 * it while the settings change. The controls hold the state: Settings gathers them into one value,
 * and Redraw renders from it and sets the preview, the result line and the OK button. Recall puts
 * remembered values into the controls when the dialog opens, and done writes them back when it is
 * accepted. The text and the scrolling options are not among the remembered values.
 */
#include "app/dialogs/text_picture_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/dialogs/dialog_memory.h"
#include "app/widgets/layout_helpers.h"
#include "app/widgets/mono_preview.h"
#include "presets/marquee.h"

namespace {

// Small enough for a line of CJK text on the smallest LCD, and a size the bitmap font draws from bitmaps.
constexpr int kDefaultPixelSize = 12;

}  // namespace

// The first of the two families that is installed, in the order listed, or else the system's
// general font. The constructor and RestoreDefaults both use it, so they agree on the default.
QString DefaultTextFamily() {
  const QStringList families = QFontDatabase::families();
  for (const QString& wanted : {QStringLiteral("WenQuanYi Zen Hei Sharp"), QStringLiteral("WenQuanYi Zen Hei")}) {
    if (families.contains(wanted)) return wanted;
  }
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// Builds the controls with their defaults, connects them, and only then recalls the remembered
// values. Those changes already trigger Redraw through the signals, so every widget it uses must
// exist before Recall runs.
TextPictureDialog::TextPictureDialog(QWidget* parent, QSize lcd, QSettings* memory)
    : QDialog(parent), lcd_(lcd), memory_(memory, QStringLiteral("TextPicture")) {
  setObjectName(QStringLiteral("TextPictureDialog"));
  setWindowTitle(tr("文字图片"));
  const ZoomedPreview zoomed = MakeZoomedPreview(this, QStringLiteral("TextPreview"), lcd_, lcd_);
  preview_ = zoomed.Preview;
  zoom_ = zoomed.Zoom;

  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("TextEditLines"));
  text_->setPlaceholderText(tr("在这里输入文字，可以有多行"));
  text_->setFixedHeight(80);
  family_ = new QFontComboBox(this);
  family_->setObjectName(QStringLiteral("FontComboBoxFamily"));
  family_->setCurrentFont(QFont(DefaultTextFamily()));
  pixelSize_ = new QSpinBox(this);
  pixelSize_->setObjectName(QStringLiteral("SpinBoxPixelSize"));
  pixelSize_->setRange(mirelo::kMinTextPixelSize, mirelo::kMaxTextPixelSize);
  pixelSize_->setValue(kDefaultPixelSize);
  pixelSize_->setSuffix(tr(" 像素"));
  bold_ = new QCheckBox(tr("粗体"), this);
  bold_->setObjectName(QStringLiteral("CheckBoxBold"));
  align_ = new QComboBox(this);
  align_->setObjectName(QStringLiteral("ComboBoxAlign"));
  // The alignment's value is stored as item data, which Settings and Recall go by. Left must stay
  // the first item, because RestoreDefaults selects index 0.
  align_->addItem(tr("左对齐"), static_cast<int>(mirelo::TextAlign::Left));
  align_->addItem(tr("居中"), static_cast<int>(mirelo::TextAlign::Center));
  align_->addItem(tr("右对齐"), static_cast<int>(mirelo::TextAlign::Right));
  toText_ = new QRadioButton(tr("与文字一样大"), this);
  toText_->setObjectName(QStringLiteral("RadioSizeText"));
  toLcd_ = new QRadioButton(tr("与 LCD 一样大（%1 x %2）").arg(lcd_.width()).arg(lcd_.height()), this);
  toLcd_->setObjectName(QStringLiteral("RadioSizeLcd"));
  auto* sizes = new QButtonGroup(this);
  sizes->addButton(toText_);
  sizes->addButton(toLcd_);
  toText_->setChecked(true);
  resultLabel_ = new QLabel(this);
  resultLabel_->setObjectName(QStringLiteral("LabelResult"));
  resultLabel_->setWordWrap(true);
  marquee_ = new QCheckBox(tr("滚动字幕"), this);
  marquee_->setObjectName(QStringLiteral("CheckBoxMarquee"));
  marquee_->setToolTip(tr("文字比 LCD 宽时，分成几张图片放进相连的位置，连成一条横着滚过 LCD 的字幕"));
  marqueeSpeed_ = new QSpinBox(this);
  marqueeSpeed_->setObjectName(QStringLiteral("SpinBoxMarqueeSpeed"));
  marqueeSpeed_->setRange(1, mirelo::kMaxStep);
  marqueeSpeed_->setValue(2);
  marqueeSpeed_->setSuffix(tr(" 像素/10 毫秒"));
  marqueeSpeed_->setAccessibleName(tr("滚动速度"));
  // Matches the unticked box; the handler of marquee_ switches it on and off from here.
  marqueeSpeed_->setEnabled(false);

  QDialogButtonBox* buttons = OkCancelButtons(this, tr("确定"), tr("取消"));
  ok_ = buttons->button(QDialogButtonBox::Ok);
  QPushButton* defaults = buttons->addButton(tr("恢复默认"), QDialogButtonBox::ResetRole);
  defaults->setObjectName(QStringLiteral("ButtonDefaults"));
  connect(defaults, &QPushButton::clicked, this, &TextPictureDialog::RestoreDefaults);

  auto* fontRow = new QHBoxLayout;
  fontRow->addWidget(family_, 1);
  fontRow->addWidget(pixelSize_);
  fontRow->addWidget(bold_);
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(toText_);
  sizeRow->addWidget(toLcd_);
  sizeRow->addStretch();
  auto* form = new QFormLayout;
  form->addRow(tr("文字："), text_);
  form->addRow(tr("字体："), fontRow);
  form->addRow(tr("对齐："), align_);
  form->addRow(tr("大小："), sizeRow);
  auto* marqueeRow = new QHBoxLayout;
  marqueeRow->addWidget(marquee_);
  marqueeRow->addWidget(new QLabel(tr("速度："), this));
  marqueeRow->addWidget(marqueeSpeed_);
  marqueeRow->addStretch();
  form->addRow(tr("滚动："), marqueeRow);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(zoomed.Scroll, 1);
  layout->addLayout(zoomed.ZoomRow);
  layout->addWidget(resultLabel_);
  layout->addLayout(form);
  layout->addWidget(buttons);

  const auto redraw = [this] { Redraw(); };
  connect(text_, &QPlainTextEdit::textChanged, this, redraw);
  connect(family_, &QFontComboBox::currentFontChanged, this, redraw);
  connect(pixelSize_, &QSpinBox::valueChanged, this, redraw);
  connect(bold_, &QCheckBox::toggled, this, redraw);
  connect(align_, &QComboBox::currentIndexChanged, this, redraw);
  // The two size buttons exclude each other, so this one's signal reports a change in either
  // direction, and connecting both would draw twice.
  connect(toLcd_, &QRadioButton::toggled, this, redraw);
  // A band has its own size, so the size buttons are disabled while scrolling is on. They keep
  // their checked state, and the earlier choice applies again when it is turned off.
  connect(marquee_, &QCheckBox::toggled, this, [this](bool on) {
    marqueeSpeed_->setEnabled(on);
    toLcd_->setEnabled(!on);
    toText_->setEnabled(!on);
    Redraw();
  });
  connect(marqueeSpeed_, &QSpinBox::valueChanged, this, redraw);
  Recall();
  // Needed even after Recall, since a control set to the value it already has sends no signal;
  // this gives the first preview and the first state of OK.
  Redraw();
}

// What a settings file holds is only proposed: each value the controls would not take is left at its
// default.
void TextPictureDialog::Recall() {
  if (const std::optional<QString> family = memory_.Text(QStringLiteral("family"))) {
    family_->setCurrentFont(QFont(*family));
  }
  if (const std::optional<int> size =
          memory_.Int(QStringLiteral("pixelSize"), mirelo::kMinTextPixelSize, mirelo::kMaxTextPixelSize)) {
    pixelSize_->setValue(*size);
  }
  bold_->setChecked(memory_.Bool(QStringLiteral("bold")).value_or(false));
  // The wide range only rules out absurd numbers. The real test is findData, which gives -1 for a
  // value no item has and so leaves the default alignment.
  if (const std::optional<int> align = memory_.Int(QStringLiteral("align"), 0, 1 << 16)) {
    if (const int index = align_->findData(*align); index >= 0) align_->setCurrentIndex(index);
  }
  // Only a stored true needs action, because the constructor has already checked the other button.
  if (memory_.Bool(QStringLiteral("lcdSize")).value_or(false)) toLcd_->setChecked(true);
}

// Resets the settings that are remembered, and leaves the typed text and the scrolling options
// alone. The stored values change only if the dialog is then accepted.
void TextPictureDialog::RestoreDefaults() {
  family_->setCurrentFont(QFont(DefaultTextFamily()));
  pixelSize_->setValue(kDefaultPixelSize);
  bold_->setChecked(false);
  align_->setCurrentIndex(0);
  toText_->setChecked(true);
}

// Both OK and Cancel end here, so the result has to be tested before anything is stored. The base
// call must follow in either case, since it is what closes the dialog.
void TextPictureDialog::done(int result) {
  if (result == QDialog::Accepted) {
    const mirelo::TextPictureSettings s = Settings();
    memory_.Set(QStringLiteral("family"), s.Family);
    memory_.Set(QStringLiteral("pixelSize"), s.PixelSize);
    memory_.Set(QStringLiteral("bold"), s.Bold);
    memory_.Set(QStringLiteral("align"), static_cast<int>(s.Align));
    memory_.Set(QStringLiteral("lcdSize"), s.Lcd.has_value());
  }
  QDialog::done(result);
}

mirelo::TextPictureSettings TextPictureDialog::Settings() const {
  mirelo::TextPictureSettings s;
  s.Text = text_->toPlainText();
  s.Family = family_->currentFont().family();
  s.PixelSize = pixelSize_->value();
  s.Bold = bold_->isChecked();
  s.Align = static_cast<mirelo::TextAlign>(align_->currentData().toInt());
  // An LCD size is given only for a still picture; left empty, the picture takes the size of its
  // text.
  if (toLcd_->isChecked() && !marquee_->isChecked()) s.Lcd = lcd_;
  // The speed doubles as the switch: the spin box starts at 1, and Redraw takes a speed above 0 to
  // mean a band.
  if (marquee_->isChecked()) s.MarqueeSpeed = marqueeSpeed_->value();
  return s;
}

// Clears the old result first, so every path that fails to render ends with an empty result and OK
// disabled.
void TextPictureDialog::Redraw() {
  result_.reset();
  const mirelo::TextPictureSettings s = Settings();
  QString error;
  // Trimming only decides whether there is something to draw; the renderer gets the text with its
  // spaces and line breaks.
  if (!s.Text.trimmed().isEmpty()) result_ = mirelo::RenderTextPicture(s, error);
  // The text has to render as a single picture before the band is tried. The preview then shows
  // the band, while result_ keeps the single picture.
  if (result_ && s.MarqueeSpeed > 0) {
    // The whole band, and what it costs: slots and the time it takes to cross the LCD.
    const std::optional<mirelo::MonoImage> band = mirelo::RenderTextBand(s, error);
    if (band) {
      preview_->SetPicture(*band);
      mirelo::MarqueeError fault;
      const std::optional<mirelo::MarqueePlan> plan = mirelo::PlanMarquee(
          {band->Width, band->Height, lcd_.width(), lcd_.height(), s.MarqueeSpeed, 0, mirelo::kSlotCount},
          mirelo::PictureSettings{}, fault);
      if (plan) {
        // The number of pictures appears twice in the text as %3, and one arg fills both places. A
        // plan with Ticks at 149 reads as 150 ticks and 1.50 seconds.
        QString text = tr("字幕：%1 x %2，分成 %3 张图片（%3 个位置），滚过 LCD 用 %4 个 10 毫秒（%5 秒）")
                           .arg(band->Width)
                           .arg(band->Height)
                           .arg(plan->Needed)
                           .arg(plan->Ticks + 1)
                           .arg(QString::number((plan->Ticks + 1) / 100.0, 'f', 2));
        // A plan can come back together with this fault. Its figures are still shown, with a note
        // that they exceed the device's slots.
        if (fault == mirelo::MarqueeError::NoRoom) text += tr("（超过 %1 个位置）").arg(mirelo::kSlotCount);
        resultLabel_->setText(text);
      }
      ok_->setEnabled(true);
      return;
    }
    // Reached when the band could not be rendered: dropping the single picture leads to the error
    // branch below, with the band's error text.
    result_.reset();
  }
  if (result_) {
    preview_->SetPicture(result_->Picture);
    QString text = tr("结果：%1 x %2").arg(result_->Picture.Width).arg(result_->Picture.Height);
    if (result_->Clipped) text += tr("（有文字超出图片，被截掉了）");
    resultLabel_->setText(text);
  } else {
    preview_->SetPicture({});
    // Blank text gets a prompt instead of an error, as nothing was rendered and error is still
    // empty.
    resultLabel_->setText(s.Text.trimmed().isEmpty() ? tr("请输入文字") : tr("无法生成：%1").arg(error));
  }
  ok_->setEnabled(result_.has_value());
}
