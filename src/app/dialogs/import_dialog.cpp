/*
 * Shows how a picture or animation frame will look in black and white and lets the user tune the
 * conversion. The controls are the only store of the choices: Settings() reads them into a
 * ConvertSettings, and Redraw() converts the current frame with that, updates the preview, the
 * gallery and the result text, and enables OK only if there is a result. Almost every control
 * signal ends in Redraw(). The constructor builds the controls, lets Recall() apply remembered
 * values, connects the signals and then shows frame 0, in that order. Accepting the dialog stores
 * the choices through Remember().
 */
#include "app/dialogs/import_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <array>

#include "app/widgets/dither_gallery.h"
#include "app/widgets/layout_helpers.h"
#include "app/widgets/mono_preview.h"

namespace {

QSlider* Slider(QWidget* parent, const char* name, int low, int high, int value) {
  auto* s = new QSlider(Qt::Horizontal, parent);
  s->setObjectName(QString::fromLatin1(name));
  // The range goes first: setValue clamps to the range in force, and a new slider's runs from 0 to
  // 99.
  s->setRange(low, high);
  s->setValue(value);
  s->setMinimumWidth(200);
  return s;
}

QLabel* ValueLabel(QWidget* parent, const char* name, int value) {
  auto* l = new QLabel(QString::number(value), parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setMinimumWidth(30);
  return l;
}

// The layout has no parent yet. The caller must add it to another layout, which then owns it.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  for (QWidget* w : widgets) row->addWidget(w);
  return row;
}

}  // namespace

// Fits the picture into the LCD. Every other field keeps the default of ConvertSettings.
mirelo::ConvertSettings DefaultConvertSettings(QSize lcd) {
  mirelo::ConvertSettings s;
  s.Size = mirelo::SizeMode::Fit;
  s.Box = lcd;
  return s;
}

ImportPictureDialog::ImportPictureDialog(QWidget* parent, const ImportSources& sources, QSize lcd, QSettings* memory)
    : QDialog(parent),
      sources_(sources),
      frames_(AllFrames(sources)),
      lcd_(lcd),
      memory_(memory, QStringLiteral("ImportPicture")) {
  setObjectName(QStringLiteral("ImportPictureDialog"));
  setWindowTitle(tr("导入图片"));
  // The first source alone gives the size named on the original-size button and decides whether
  // that button can be used.
  const QSize own = sources_.empty() ? QSize() : sources_.front().Picture.Size;

  const ZoomedPreview zoomed =
      MakeZoomedPreview(this, QStringLiteral("ImportPreview"), lcd_, mirelo::FitInside(own, lcd_));
  preview_ = zoomed.Preview;
  zoom_ = zoomed.Zoom;
  previous_ = new QPushButton(tr("上一帧"), this);
  previous_->setObjectName(QStringLiteral("ButtonPreviousFrame"));
  next_ = new QPushButton(tr("下一帧"), this);
  next_->setObjectName(QStringLiteral("ButtonNextFrame"));
  frameLabel_ = new QLabel(this);
  frameLabel_->setObjectName(QStringLiteral("LabelFrame"));
  resultLabel_ = new QLabel(this);
  resultLabel_->setObjectName(QStringLiteral("LabelResult"));
  resultLabel_->setWordWrap(true);
  QHBoxLayout* view = zoomed.ZoomRow;
  view->addWidget(previous_);
  view->addWidget(frameLabel_);
  view->addWidget(next_);

  // Size.
  auto* size = new QGroupBox(tr("大小"), this);
  fitLcd_ = new QRadioButton(tr("适合 LCD（%1 x %2）").arg(lcd_.width()).arg(lcd_.height()), size);
  fitLcd_->setObjectName(QStringLiteral("RadioSizeLcd"));
  fitBox_ = new QRadioButton(tr("适合指定大小："), size);
  fitBox_->setObjectName(QStringLiteral("RadioSizeBox"));
  original_ = new QRadioButton(tr("原始大小（%1 x %2）").arg(own.width()).arg(own.height()), size);
  original_->setObjectName(QStringLiteral("RadioSizeOriginal"));
  // Too long on either side is enough to rule this choice out. Recall() checks the enabled state,
  // so a remembered "original" cannot bring it back.
  original_->setEnabled(own.width() <= mirelo::kMaxPictureSide && own.height() <= mirelo::kMaxPictureSide);
  auto* sizes = new QButtonGroup(this);
  for (QRadioButton* r : {fitLcd_, fitBox_, original_}) sizes->addButton(r);
  fitLcd_->setChecked(true);
  boxWidth_ = new QSpinBox(size);
  boxWidth_->setObjectName(QStringLiteral("SpinBoxBoxWidth"));
  boxHeight_ = new QSpinBox(size);
  boxHeight_->setObjectName(QStringLiteral("SpinBoxBoxHeight"));
  for (QSpinBox* b : {boxWidth_, boxHeight_}) b->setRange(1, mirelo::kMaxPictureSide);
  boxWidth_->setValue(lcd_.width());
  boxHeight_->setValue(lcd_.height());
  auto* sizeLayout = new QVBoxLayout(size);
  sizeLayout->addWidget(fitLcd_);
  auto* boxRow = Row({fitBox_, boxWidth_, new QLabel(QStringLiteral("x"), size), boxHeight_});
  boxRow->addStretch();
  sizeLayout->addLayout(boxRow);
  sizeLayout->addWidget(original_);

  // Tone.
  auto* tone = new QGroupBox(tr("色调"), this);
  // Frame() needs at least one frame, so an empty list gets 128 as a neutral start instead.
  const int otsu = frames_.empty() ? 128 : Frame().AutoThreshold;
  threshold_ = Slider(tone, "SliderThreshold", mirelo::kMinThreshold, mirelo::kMaxThreshold, otsu);
  thresholdValue_ = ValueLabel(tone, "LabelThreshold", otsu);
  autoThreshold_ = new QCheckBox(tr("自动"), tone);
  autoThreshold_->setObjectName(QStringLiteral("CheckBoxAutoThreshold"));
  autoThreshold_->setToolTip(tr("每一帧按自己的灰度分布求出阈值（大津法）"));
  autoThreshold_->setChecked(true);
  brightness_ = Slider(tone, "SliderBrightness", mirelo::kMinBrightness, mirelo::kMaxBrightness, 0);
  brightnessValue_ = ValueLabel(tone, "LabelBrightness", 0);
  contrast_ = Slider(tone, "SliderContrast", mirelo::kMinContrast, mirelo::kMaxContrast, 0);
  contrastValue_ = ValueLabel(tone, "LabelContrast", 0);
  invert_ = new QCheckBox(tr("反色"), tone);
  invert_->setObjectName(QStringLiteral("CheckBoxInvert"));
  dither_ = new QComboBox(tone);
  dither_->setObjectName(QStringLiteral("ComboBoxDither"));
  // The rows follow Dithers() without gaps, so a row number is also an index into Dithers() and
  // DitherNames(). Recall() and Remember() rely on that; leaving a method out here would shift
  // them.
  for (const mirelo::DitherInfo& d : mirelo::Dithers()) {
    dither_->addItem(d.Method == mirelo::Dither::None ? tr("无") : DitherTitle(d.Method), static_cast<int>(d.Method));
  }
  const bool animation = frames_.size() > 1;
  // The proposal comes from the first frame and from whether there are several. It is kept because
  // RestoreDefaults() returns to it and Remember() compares against it.
  if (!frames_.empty()) proposed_ = mirelo::ProposedDither(Frame().Grey, animation);
  ChooseMethod(proposed_);
  tone_ = new QComboBox(tone);
  tone_->setObjectName(QStringLiteral("ComboBoxTone"));
  // The order of these rows must match kMixes, whose positions are used as row numbers.
  tone_->addItem(tr("线性光"), static_cast<int>(mirelo::ToneMix::Linear));
  tone_->addItem(tr("灰度"), static_cast<int>(mirelo::ToneMix::Perceptual));
  tone_->setToolTip(tr("线性光：灰色保持它所代表的亮度；灰度：按灰度值混合（旧的做法）"));
  serpentine_ = new QCheckBox(tr("蛇形扫描"), tone);
  serpentine_->setObjectName(QStringLiteral("CheckBoxSerpentine"));
  serpentine_->setToolTip(tr("误差扩散时隔行反向扫描，避免斜向条纹"));
  serpentine_->setChecked(true);
  flicker_ = new QLabel(tr("误差扩散在动画的静止部分会闪烁；阈值图（蓝噪声、Bayer、聚集点）不会"), tone);
  flicker_->setObjectName(QStringLiteral("LabelFlicker"));
  flicker_->setWordWrap(true);
  auto* toneLayout = new QFormLayout(tone);
  toneLayout->addRow(tr("阈值："), Row({threshold_, thresholdValue_, autoThreshold_}));
  toneLayout->addRow(tr("亮度："), Row({brightness_, brightnessValue_}));
  toneLayout->addRow(tr("对比度："), Row({contrast_, contrastValue_}));
  toneLayout->addRow(tr("抖动："), Row({dither_, serpentine_}));
  toneLayout->addRow(tr("混合："), tone_);
  toneLayout->addRow(QString(), flicker_);
  toneLayout->addRow(QString(), invert_);

  QDialogButtonBox* buttons = OkCancelButtons(this, tr("确定"), tr("取消"));
  ok_ = buttons->button(QDialogButtonBox::Ok);
  QPushButton* defaults = buttons->addButton(tr("恢复默认"), QDialogButtonBox::ResetRole);
  defaults->setObjectName(QStringLiteral("ButtonDefaults"));
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
  // this one and throw away the settings.
  defaults->setAutoDefault(false);

  auto* controls = new QHBoxLayout;
  controls->addWidget(size);
  controls->addWidget(tone, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(zoomed.Scroll, 1);
  layout->addLayout(view);
  layout->addWidget(resultLabel_);
  layout->addLayout(controls);
  gallery_ = new DitherGallery(this);
  layout->addWidget(gallery_);
  layout->addWidget(buttons);

  Recall();  // before the controls are wired: ShowFrame draws once, after
  // A slot may take fewer arguments than its signal sends, so this one lambda serves signals with
  // a bool and signals with an int.
  const auto redraw = [this] { Redraw(); };
  for (QRadioButton* r : {fitLcd_, fitBox_, original_}) connect(r, &QRadioButton::toggled, this, redraw);
  for (QSpinBox* b : {boxWidth_, boxHeight_}) {
    // Ticking the button already redraws through its toggled signal. The call below is for the
    // case where it was ticked before.
    connect(b, &QSpinBox::valueChanged, this, [this] {
      if (!fitBox_->isChecked()) fitBox_->setChecked(true);  // a box typed in is the box wanted
      Redraw();
    });
  }
  connect(threshold_, &QSlider::valueChanged, this, &ImportPictureDialog::ThresholdMoved);
  connect(autoThreshold_, &QCheckBox::toggled, this, &ImportPictureDialog::AutoThresholdToggled);
  connect(brightness_, &QSlider::valueChanged, this, [this](int v) {
    brightnessValue_->setNum(v);
    Redraw();
  });
  connect(contrast_, &QSlider::valueChanged, this, [this](int v) {
    contrastValue_->setNum(v);
    Redraw();
  });
  connect(invert_, &QCheckBox::toggled, this, redraw);
  connect(dither_, &QComboBox::currentIndexChanged, this, redraw);
  connect(tone_, &QComboBox::currentIndexChanged, this, redraw);
  connect(serpentine_, &QCheckBox::toggled, this, redraw);
  // A method picked in the gallery goes through the combo box, whose index change then redraws.
  // Picking the method already set changes nothing and so draws nothing.
  connect(gallery_, &DitherGallery::Chosen, this, &ImportPictureDialog::ChooseMethod);
  connect(defaults, &QPushButton::clicked, this, &ImportPictureDialog::RestoreDefaults);
  // The step needs no check of its own, because ShowFrame clamps the index.
  connect(previous_, &QPushButton::clicked, this, [this] { ShowFrame(index_ - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { ShowFrame(index_ + 1); });
  ShowFrame(0);
}

namespace {

// How the memory names the choices, so that it outlives the order of the controls.
const QStringList kSizeModes{QStringLiteral("lcd"), QStringLiteral("box"), QStringLiteral("original")};
// In the order of the rows of tone_, since a position in this list is used as a row number.
const QStringList kMixes{QStringLiteral("linear"), QStringLiteral("perceptual")};

// The names in the order of Dithers(), so that an index found here is valid there too.
QStringList DitherNames() {
  QStringList names;
  for (const mirelo::DitherInfo& d : mirelo::Dithers()) {
    names.push_back(QString::fromUtf8(d.Name.data(), static_cast<qsizetype>(d.Name.size())));
  }
  return names;
}

}  // namespace

// Looks the row up by its item data. Once the signals are connected, a change of row also redraws.
void ImportPictureDialog::ChooseMethod(mirelo::Dither method) {
  dither_->setCurrentIndex(dither_->findData(static_cast<int>(method)));
}

// Each value stands alone: one that is absent or out of range leaves its control at the default.
// Brightness, contrast and inversion are not kept between runs, so they start neutral.
void ImportPictureDialog::Recall() {
  // With no handler connected yet, filling in the box does not tick fitBox_, and the mode read
  // below decides alone.
  if (const std::optional<int> w = memory_.Int(QStringLiteral("boxWidth"), 1, mirelo::kMaxPictureSide)) {
    boxWidth_->setValue(*w);
  }
  if (const std::optional<int> h = memory_.Int(QStringLiteral("boxHeight"), 1, mirelo::kMaxPictureSide)) {
    boxHeight_->setValue(*h);
  }
  if (const std::optional<int> mode = memory_.Choice(QStringLiteral("size"), kSizeModes)) {
    // The array must keep the order of kSizeModes: 0 is the LCD, 1 the box, 2 the original size.
    QRadioButton* chosen = std::array{fitLcd_, fitBox_, original_}[static_cast<std::size_t>(*mode)];
    // A picture too large for its own size opens fitted to the LCD.
    if (chosen->isEnabled()) chosen->setChecked(true);
  }
  const QStringList names = DitherNames();
  if (const std::optional<int> method = memory_.Choice(QStringLiteral("dither"), names)) {
    ChooseMethod(mirelo::Dithers()[static_cast<std::size_t>(*method)].Method);
  }
  if (const std::optional<int> t =
          memory_.Int(QStringLiteral("threshold"), mirelo::kMinThreshold, mirelo::kMaxThreshold)) {
    // A stored threshold exists only if it was set by hand, so finding one turns the automatic
    // off. ShowFrame() then leaves the slider alone. The number beside it is set here because
    // ThresholdMoved is not connected yet.
    autoThreshold_->setChecked(false);
    threshold_->setValue(*t);
    thresholdValue_->setNum(*t);
  }
  if (const std::optional<int> mix = memory_.Choice(QStringLiteral("mix"), kMixes)) tone_->setCurrentIndex(*mix);
  if (const std::optional<bool> serpentine = memory_.Bool(QStringLiteral("serpentine"))) {
    serpentine_->setChecked(*serpentine);
  }
}

// Writes what Recall() reads, under the same keys and names. A key that is removed means "use the
// default", so changing one of the two functions means changing the other.
void ImportPictureDialog::Remember() {
  const mirelo::ConvertSettings s = Settings();
  memory_.Set(QStringLiteral("size"), kSizeModes[original_->isChecked() ? 2 : fitBox_->isChecked() ? 1 : 0]);
  memory_.Set(QStringLiteral("boxWidth"), boxWidth_->value());
  memory_.Set(QStringLiteral("boxHeight"), boxHeight_->value());
  // A method left at the proposal is no choice: the next picture gets its own proposal.
  if (s.Method == proposed_) {
    memory_.Forget(QStringLiteral("dither"));
  } else {
    memory_.Set(QStringLiteral("dither"), DitherNames()[dither_->currentIndex()]);
  }
  // The old value has to go when the automatic is on, or the next run would take it for a
  // threshold set by hand.
  if (autoThreshold_->isChecked()) {
    memory_.Forget(QStringLiteral("threshold"));
  } else {
    memory_.Set(QStringLiteral("threshold"), threshold_->value());
  }
  memory_.Set(QStringLiteral("mix"), kMixes[tone_->currentIndex()]);
  memory_.Set(QStringLiteral("serpentine"), s.Serpentine);
}

// Resets the controls only. What is stored changes when the dialog is accepted.
void ImportPictureDialog::RestoreDefaults() {
  fitLcd_->setChecked(true);
  {
    // Without the blockers the spin boxes would report a change, and their handler would tick
    // fitBox_ and undo the line above.
    const QSignalBlocker keepMode(boxWidth_);
    const QSignalBlocker keepModeToo(boxHeight_);
    boxWidth_->setValue(lcd_.width());
    boxHeight_->setValue(lcd_.height());
  }
  ChooseMethod(proposed_);
  // If this turns the automatic on, AutoThresholdToggled also moves the slider back to the current
  // frame's threshold.
  autoThreshold_->setChecked(true);
  brightness_->setValue(0);
  contrast_->setValue(0);
  invert_->setChecked(false);
  tone_->setCurrentIndex(0);
  serpentine_->setChecked(true);
  // Needed even after the signals above: the blocked spin boxes and the controls already at their
  // default have sent none.
  Redraw();
}

// OK, Cancel and closing the window all pass through here, so this one place sees every ending and
// stores only an accepted one.
void ImportPictureDialog::done(int result) {
  if (result == QDialog::Accepted) Remember();
  QDialog::done(result);
}

// The frame at index_ in the flat list, which runs over all sources. The list must not be empty:
// there is no check here, so callers test frames_ first.
const mirelo::DecodedFrame& ImportPictureDialog::Frame() const {
  const ImportFrame& f = frames_[static_cast<std::size_t>(index_)];
  return sources_[f.Source].Picture.Frames[f.Frame];
}

// Reads the controls afresh on every call, so nothing has to be kept in step with them.
mirelo::ConvertSettings ImportPictureDialog::Settings() const {
  mirelo::ConvertSettings s;
  if (original_->isChecked()) {
    s.Size = mirelo::SizeMode::Original;
  } else {
    s.Size = mirelo::SizeMode::Fit;
    // The spin boxes keep their values while the LCD is chosen, but have no effect on the
    // conversion.
    s.Box = fitLcd_->isChecked() ? lcd_ : QSize(boxWidth_->value(), boxHeight_->value());
  }
  s.Method = static_cast<mirelo::Dither>(dither_->currentData().toInt());
  // The threshold is passed on only when it is in use and set by hand. Otherwise the field keeps
  // its default, even though the slider shows a number.
  if (s.Method == mirelo::Dither::None && !autoThreshold_->isChecked()) s.Threshold = threshold_->value();
  s.Brightness = brightness_->value();
  s.Contrast = contrast_->value();
  s.Invert = invert_->isChecked();
  s.Mix = static_cast<mirelo::ToneMix>(tone_->currentData().toInt());
  s.Serpentine = serpentine_->isChecked();
  return s;
}

// Makes a frame the current one and brings the buttons, the caption and the threshold slider in
// line with it before drawing.
void ImportPictureDialog::ShowFrame(int index) {
  if (frames_.empty()) {
    Redraw();
    return;
  }
  // With 3 frames, 3 becomes 2 and -1 becomes 0. An empty list has to return earlier, as the upper
  // limit would be -1, below the lower one.
  index_ = std::clamp(index, 0, static_cast<int>(frames_.size()) - 1);
  const ImportFrame& f = frames_[static_cast<std::size_t>(index_)];
  const bool several = frames_.size() > 1;
  for (QWidget* w : std::initializer_list<QWidget*>{previous_, next_, frameLabel_}) w->setVisible(several);
  previous_->setEnabled(index_ > 0);
  next_->setEnabled(index_ + 1 < static_cast<int>(frames_.size()));
  // The file name is inserted last, so a "%1" inside it is not taken for a placeholder.
  frameLabel_->setText(
      tr("第 %1 / %2 帧：%3").arg(index_ + 1).arg(frames_.size()).arg(QFileInfo(sources_[f.Source].Path).fileName()));
  if (autoThreshold_->isChecked()) {
    // The slider shows the frame's own threshold while that is the one used.
    settingThreshold_ = true;
    // The flag tells ThresholdMoved that the program moves the slider. Without it, stepping to the
    // next frame would switch the automatic off.
    threshold_->setValue(Frame().AutoThreshold);
    // Set here as well, because a slider already at that value sends no signal. The number is read
    // from the slider, so it shows the value after clamping to the slider's range.
    thresholdValue_->setNum(threshold_->value());
    settingThreshold_ = false;
  }
  Redraw();
}

// Runs for moves by the user and by the program alike; settingThreshold_ tells them apart.
void ImportPictureDialog::ThresholdMoved(int value) {
  thresholdValue_->setNum(value);
  if (!settingThreshold_ && autoThreshold_->isChecked()) {
    // Here the flag speaks to AutoThresholdToggled, which then skips its own Redraw(), so this
    // step adds no second drawing.
    settingThreshold_ = true;
    autoThreshold_->setChecked(false);  // a threshold chosen by hand
    settingThreshold_ = false;
  }
  Redraw();
}

// Turning the automatic on moves the slider to the frame's own threshold. Turning it off leaves
// the slider there, and that value becomes the starting point for a threshold set by hand.
void ImportPictureDialog::AutoThresholdToggled(bool on) {
  if (on && !frames_.empty()) {
    settingThreshold_ = true;
    threshold_->setValue(Frame().AutoThreshold);
    thresholdValue_->setNum(threshold_->value());
    settingThreshold_ = false;
  }
  // Skipped when ThresholdMoved caused the change, since it redraws itself afterwards.
  if (!settingThreshold_) Redraw();
}

void ImportPictureDialog::Redraw() {
  const mirelo::ConvertSettings s = Settings();
  // A dither decides every pixel itself; the threshold has no say then.
  const bool thresholded = s.Method == mirelo::Dither::None;
  for (QWidget* w : std::initializer_list<QWidget*>{threshold_, thresholdValue_, autoThreshold_})
    w->setEnabled(thresholded);
  // The old result is dropped first, so a failed conversion cannot leave the previous picture
  // behind an enabled OK button.
  result_.reset();
  // This text remains when there is no frame at all. Otherwise ConvertFrame receives it to report
  // its own reason.
  QString error = tr("没有可转换的图片");
  if (!frames_.empty()) {
    const ImportFrame& f = frames_[static_cast<std::size_t>(index_)];
    result_ = mirelo::ConvertFrame(sources_[f.Source].Picture, f.Frame, s, error);
    gallery_->SetChosen(s.Method);
    // The gallery gets the same frame and settings as the preview. The proposal is worked out for
    // the frame shown, so it can differ from proposed_, which belongs to the first frame.
    gallery_->Request(sources_[f.Source].Picture, f.Frame, s, lcd_,
                      mirelo::ProposedDither(Frame().Grey, frames_.size() > 1));
  }
  const bool diffusion = mirelo::DitherInfoOf(s.Method).Family == mirelo::DitherFamily::Diffusion;
  // The scan direction matters only when errors are passed on to neighbouring pixels, so the box
  // is usable for the diffusion family alone.
  serpentine_->setEnabled(diffusion);
  flicker_->setVisible(frames_.size() > 1 && diffusion);
  if (result_) {
    preview_->SetPicture(*result_);
    QString text = tr("结果：%1 x %2").arg(result_->Width).arg(result_->Height);
    // One side over the limit is enough: on a 128 x 64 LCD, a result of 100 x 80 gets the note.
    if (result_->Width > lcd_.width() || result_->Height > lcd_.height()) text += tr("（超出 LCD 的部分显示为淡色）");
    resultLabel_->setText(text);
  } else {
    // An empty picture clears the preview, so the error text does not stand beside an outdated
    // image.
    preview_->SetPicture({});
    resultLabel_->setText(tr("无法转换：%1").arg(error));
  }
  ok_->setEnabled(result_.has_value());
}
