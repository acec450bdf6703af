/*
 * Turns the controls' choice into a plan and draws that plan twice, as a path over the LCD and as
 * a graph over time. Each change of a control runs Replan, which reads Choice, asks the document
 * for a request, has PlanPreset compile it, and fills the pictures, the labels and the OK button
 * from the outcome. Both drawings colour their ticks through SlotOfTicks, so a slot looks the same
 * in each. The document is only read here: the caller gets back the accepted choice, not the plan.
 */
#include "app/dialogs/motion_preset_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/widgets/layout_helpers.h"
#include "document/mono_qimage.h"

namespace {

constexpr int kZoom = 2;

// Indexed by the value of MotionPreset, so the order must follow the enum. The macro only marks
// the texts for translation; PresetText looks them up when they are shown.
const char* const kPresetTexts[mirelo::kMotionPresetCount] = {
    QT_TRANSLATE_NOOP("MotionPresetDialog", "从一边滑入"), QT_TRANSLATE_NOOP("MotionPresetDialog", "向一边滑出"),
    QT_TRANSLATE_NOOP("MotionPresetDialog", "缓入"),       QT_TRANSLATE_NOOP("MotionPresetDialog", "缓出"),
    QT_TRANSLATE_NOOP("MotionPresetDialog", "缓入缓出"),   QT_TRANSLATE_NOOP("MotionPresetDialog", "弹跳"),
    QT_TRANSLATE_NOOP("MotionPresetDialog", "抖动")};
// Indexed by the value of Side, in the enum's order; the constructor passes each one through tr.
const char* const kSideTexts[4] = {
    QT_TRANSLATE_NOOP("MotionPresetDialog", "左边"), QT_TRANSLATE_NOOP("MotionPresetDialog", "右边"),
    QT_TRANSLATE_NOOP("MotionPresetDialog", "上边"), QT_TRANSLATE_NOOP("MotionPresetDialog", "下边")};

// Replan puts this text after its "cannot be made" message. The switch has no default, so a
// compiler can warn when an error is added without a text.
QString PresetErrorText(mirelo::PresetError error) {
  switch (error) {
    case mirelo::PresetError::TooFast:
      return MotionPresetDialog::tr("这么短的时间走不完这段距离：每 10 毫秒最多 %1 像素").arg(mirelo::kMaxStep);
    case mirelo::PresetError::OutOfRange:
      return MotionPresetDialog::tr("起点或终点超出了 %1 到 %2 的范围").arg(mirelo::kMinCoord).arg(mirelo::kMaxCoord);
    case mirelo::PresetError::NoRoom:
      return MotionPresetDialog::tr("空位置不够");
    case mirelo::PresetError::None:
      break;
  }
  return {};
}

// One colour per slot, so the seams show where one slot hands over to the next.
QColor SlotColour(int k) {
  static const QColor colours[] = {QColor(220, 40, 40), QColor(30, 110, 220), QColor(20, 160, 60), QColor(200, 120, 0)};
  // The colours repeat after four slots: slot 4 is red again like slot 0, but neighbours in the
  // chain still differ.
  return colours[k % 4];
}

// The slot that shows each tick of the plan.
std::vector<int> SlotOfTicks(const mirelo::PresetPlan& plan) {
  // Entry t is the slot that shows tick t, built by walking the pieces in chain order.
  std::vector<int> owners;
  for (int k = 0; k < plan.Slots(); ++k) {
    const mirelo::ChainPiece& piece = plan.Pieces[k];
    // The first slot has one tick more, the starting position before any step. Pieces of length 10
    // and 5, the second with a hold of 2, give 11 entries of 0 and then 7 of 1, 18 ticks in all.
    for (int i = 0; i < piece.Length + piece.Hold + (k == 0 ? 1 : 0); ++i) owners.push_back(k);
  }
  // Makes the list exactly as long as the plan, since the drawings index it by tick; ticks beyond
  // the pieces go to the last slot. The maximum keeps the filler at 0 for a plan without slots.
  owners.resize(plan.Ticks(), std::max(plan.Slots() - 1, 0));
  return owners;
}

}  // namespace

QString PresetText(mirelo::MotionPreset preset) {
  return QCoreApplication::translate("MotionPresetDialog", kPresetTexts[static_cast<int>(preset)]);
}

// The painter is scaled and shifted once, so everything after that is in LCD pixels with the
// origin at the LCD's top left corner. A picture needs a plan of at least one tick, because its
// first and last positions are read directly.
QImage PresetPathImage(const mirelo::AnimationProject& project, const mirelo::PresetPlan& plan,
                       const std::optional<mirelo::MonoImage>& picture, int zoom) {
  const int w = std::max(project.LcdWidth, 1), h = std::max(project.LcdHeight, 1);
  // Room around the LCD for a path that leaves it.
  const int margin = 40;
  // An LCD of 128 x 64 at zoom 2 gives (128 + 80) * 2 by (64 + 80) * 2, an image of 416 x 288.
  QImage image((w + 2 * margin) * zoom, (h + 2 * margin) * zoom, QImage::Format_RGB32);
  image.fill(QColor(200, 200, 200));
  QPainter painter(&image);
  painter.scale(zoom, zoom);
  painter.translate(margin, margin);
  painter.fillRect(QRect(0, 0, w, h), Qt::white);
  // The picture's top left corner at tick t: Path holds the coordinate that moves, Across the one
  // that stays the same.
  const auto at = [&](int t) {
    const int along = plan.Path[t];
    return plan.Horizontal ? QPoint(along, plan.Across) : QPoint(plan.Across, along);
  };
  if (picture) {
    const QImage bits = mirelo::ToQImage(*picture);
    painter.setOpacity(0.25);
    painter.drawImage(at(0), bits);
    // Back to full opacity, or the resting picture, the frame and the path would be faint as well.
    painter.setOpacity(1);
    painter.drawImage(at(plan.Ticks() - 1), bits);
  }
  // The painter's scale also widens pens, so a width of 1 / zoom comes out as one screen pixel.
  painter.setPen(QPen(Qt::black, 1.0 / zoom));
  painter.drawRect(QRectF(0, 0, w, h));
  // The picture's centre at every tick, each slot in its colour; the curve as a thin line beneath.
  const QPointF centre(picture ? picture->Width / 2.0 : 0, picture ? picture->Height / 2.0 : 0);
  painter.setPen(QPen(QColor(120, 120, 120), 1.0 / zoom));
  for (int t = 1; t < plan.Ticks(); ++t) {
    // The same mapping as for the dots, but from the curve's fractional values, so the line shows
    // where the whole-pixel positions stray from it.
    const auto curve = [&](int k) {
      return plan.Horizontal ? QPointF(plan.Curve[k], plan.Across) : QPointF(plan.Across, plan.Curve[k]);
    };
    painter.drawLine(curve(t - 1) + centre, curve(t) + centre);
  }
  const std::vector<int> owners = SlotOfTicks(plan);
  for (int t = 0; t < plan.Ticks(); ++t) {
    // A square of 1.5 LCD pixels around the centre, 3 screen pixels at zoom 2. These come after
    // the line so that they lie on top of it.
    painter.fillRect(QRectF(QPointF(at(t)) + centre - QPointF(0.75, 0.75), QSizeF(1.5, 1.5)), SlotColour(owners[t]));
  }
  return image;
}

QImage PresetGraphImage(const mirelo::PresetPlan& plan, int zoom) {
  constexpr int kHeight = 120;
  constexpr int kMargin = 6;
  const int ticks = plan.Ticks();
  QImage image(std::max(ticks, 1) * zoom + 2 * kMargin, kHeight + 2 * kMargin, QImage::Format_RGB32);
  image.fill(Qt::white);
  // Must come before the scaling below, which reads the first element of Path.
  if (ticks == 0) return image;
  double low = plan.Path[0], high = plan.Path[0];
  for (int t = 0; t < ticks; ++t) {
    // The range covers the curve as well as the path, so that neither is drawn outside the image
    // when the curve goes further than the played positions.
    low = std::min({low, plan.Curve[t], double(plan.Path[t])});
    high = std::max({high, plan.Curve[t], double(plan.Path[t])});
  }
  // A path that stands still has no range to divide by, so it gets scale 1 and lies at the top
  // margin. A range of 60 pixels gives 119 / 60, which puts the highest value at y = 6 + 119 =
  // 125.
  const double scale = high > low ? (kHeight - 1) / (high - low) : 1;
  // Larger coordinates lie lower, as they do on the LCD for a vertical move.
  const auto y = [&](double v) { return kMargin + (v - low) * scale; };
  // The middle of the tick's column: at zoom 4, tick 0 lies at 6 + 0 + 2 = 8 and tick 1 at 12.
  const auto x = [&](int t) { return kMargin + t * zoom + zoom / 2.0; };
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(150, 150, 150), 1));
  for (int t = 1; t < ticks; ++t)
    painter.drawLine(QPointF(x(t - 1), y(plan.Curve[t - 1])), QPointF(x(t), y(plan.Curve[t])));
  const std::vector<int> owners = SlotOfTicks(plan);
  painter.setPen(Qt::NoPen);
  for (int t = 0; t < ticks; ++t) {
    painter.setBrush(SlotColour(owners[t]));
    painter.drawEllipse(QPointF(x(t), y(plan.Path[t])), 1.6, 1.6);
  }
  return image;
}

// Keeps a reference to the document, which must outlive the dialog. The controls get their values
// before any signal is connected, so the plan is first made by the one call at the end, when every
// label and button it writes to exists.
MotionPresetDialog::MotionPresetDialog(QWidget* parent, const mirelo::EditingDocument& document,
                                       const PresetChoice& proposed)
    : QDialog(parent), document_(document) {
  setObjectName(QStringLiteral("MotionPresetDialog"));
  setWindowTitle(tr("运动预设"));
  const mirelo::AnimationProject& project = document.Project();
  picture_ = document.Pixels(project.CurrentPic);
  // The free slots, asked once for the proposed choice; they limit the spin box and appear in the
  // cost text.
  room_ = document.PresetRequestFor(proposed.Preset, proposed.From, proposed.Ticks, proposed.Distance).MaxSlots;

  preset_ = new QComboBox(this);
  preset_->setObjectName(QStringLiteral("ComboBoxPreset"));
  // Items are added in the enum's order, so an item's index equals its value and the proposal can
  // be selected by a cast.
  for (int k = 0; k < mirelo::kMotionPresetCount; ++k)
    preset_->addItem(PresetText(static_cast<mirelo::MotionPreset>(k)), k);
  preset_->setCurrentIndex(static_cast<int>(proposed.Preset));
  side_ = new QComboBox(this);
  side_->setObjectName(QStringLiteral("ComboBoxPresetSide"));
  for (int k = 0; k < 4; ++k) side_->addItem(tr(kSideTexts[k]), k);
  side_->setCurrentIndex(static_cast<int>(proposed.From));
  side_->setToolTip(tr("滑入时从这边进来，滑出时从这边出去；其他预设从这边开始运动"));
  ticks_ = new QSpinBox(this);
  ticks_->setObjectName(QStringLiteral("SpinBoxPresetTicks"));
  // The range is set before the value, here and in the boxes below, because a spin box clamps a
  // value to the range it has at that moment.
  ticks_->setRange(mirelo::kMinPresetTicks, mirelo::kMaxPresetTicks);
  ticks_->setValue(std::clamp(proposed.Ticks, mirelo::kMinPresetTicks, mirelo::kMaxPresetTicks));
  ticks_->setSuffix(tr(" × 10 毫秒"));
  ticks_->setAccessibleName(tr("时长"));
  distance_ = new QSpinBox(this);
  distance_->setObjectName(QStringLiteral("SpinBoxPresetDistance"));
  distance_->setRange(0, mirelo::kMaxCoord - mirelo::kMinCoord);
  // A spin box shows this text in place of its minimum, so a distance of 0 reads as automatic.
  distance_->setSpecialValueText(tr("自动"));
  distance_->setValue(proposed.Distance);
  distance_->setSuffix(tr(" 像素"));
  distance_->setAccessibleName(tr("距离"));
  slots_ = new QSpinBox(this);
  slots_->setObjectName(QStringLiteral("SpinBoxPresetSlots"));
  // With no free slot the box still offers 1, which keeps the range and the clamp valid; Replan
  // then takes the request's own smaller limit.
  slots_->setRange(1, std::max(room_, 1));
  slots_->setValue(std::clamp(proposed.MaxSlots, 1, std::max(room_, 1)));
  slots_->setAccessibleName(tr("最多占用的位置"));

  path_ = new QLabel(this);
  path_->setObjectName(QStringLiteral("LabelPresetPath"));
  path_->setAlignment(Qt::AlignCenter);
  path_->setToolTip(tr("图片在 LCD 上的路径：每个点是一个 10 毫秒，颜色不同的点属于不同的位置"));
  graph_ = new QLabel(this);
  graph_->setObjectName(QStringLiteral("LabelPresetGraph"));
  graph_->setAlignment(Qt::AlignCenter);
  graph_->setToolTip(tr("位置随时间的变化：灰线是曲线，点是各个位置实际播放的位置"));
  cost_ = new QLabel(this);
  cost_->setObjectName(QStringLiteral("LabelPresetCost"));
  duration_ = new QLabel(this);
  duration_->setObjectName(QStringLiteral("LabelPresetDuration"));
  deviation_ = new QLabel(this);
  deviation_->setObjectName(QStringLiteral("LabelPresetDeviation"));
  deviation_->setWordWrap(true);

  QDialogButtonBox* buttons = OkCancelButtons(this, tr("应用"), tr("取消"));
  ok_ = buttons->button(QDialogButtonBox::Ok);

  auto* form = new QFormLayout;
  form->addRow(tr("预设："), preset_);
  form->addRow(tr("方向："), side_);
  form->addRow(tr("时长："), ticks_);
  form->addRow(tr("距离："), distance_);
  form->addRow(tr("最多占用："), slots_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(path_, 1);
  layout->addWidget(graph_);
  layout->addWidget(cost_);
  layout->addWidget(duration_);
  layout->addWidget(deviation_);
  layout->addLayout(form);
  layout->addWidget(buttons);

  const auto replan = [this] { Replan(); };
  connect(preset_, &QComboBox::currentIndexChanged, this, replan);
  connect(side_, &QComboBox::currentIndexChanged, this, replan);
  connect(ticks_, &QSpinBox::valueChanged, this, replan);
  connect(distance_, &QSpinBox::valueChanged, this, replan);
  connect(slots_, &QSpinBox::valueChanged, this, replan);
  Replan();
}

// Reads the item data, which holds the enum's value, and not the row's position.
PresetChoice MotionPresetDialog::Choice() const {
  return {static_cast<mirelo::MotionPreset>(preset_->currentData().toInt()),
          static_cast<mirelo::Side>(side_->currentData().toInt()), ticks_->value(), distance_->value(),
          slots_->value()};
}

// Plans from scratch each time, so nothing of an earlier plan survives a change, and a failed one
// leaves plan_ empty.
void MotionPresetDialog::Replan() {
  const PresetChoice c = Choice();
  mirelo::PresetRequest request = document_.PresetRequestFor(c.Preset, c.From, c.Ticks, c.Distance);
  // The user may lower the number of slots but not raise it above what the document allows: 5 free
  // and 3 chosen plan with 3.
  request.MaxSlots = std::min(request.MaxSlots, c.MaxSlots);
  mirelo::PresetError error = mirelo::PresetError::None;
  plan_ = mirelo::PlanPreset(request, error);
  ok_->setEnabled(plan_.has_value());
  // One tick is 10 ms, so 35 ticks read as 0.35 seconds. The time is shown for a failed plan too,
  // as it depends only on the choice.
  duration_->setText(tr("时长：%1 个 10 毫秒（%2 秒），设备上也是这样播放")
                         .arg(c.Ticks)
                         .arg(QString::number(c.Ticks / 100.0, 'f', 2)));
  // Clears both pictures, so that no path of an earlier choice stands beside the error.
  if (!plan_) {
    path_->clear();
    graph_->clear();
    cost_->setText(tr("可用 %1 个位置").arg(room_));
    deviation_->setText(tr("无法生成：%1").arg(PresetErrorText(error)));
    return;
  }
  path_->setPixmap(QPixmap::fromImage(PresetPathImage(document_.Project(), *plan_, picture_, kZoom)));
  // Wide enough to tell the ticks apart, narrow enough for a long preset to fit the dialog.
  graph_->setPixmap(QPixmap::fromImage(PresetGraphImage(*plan_, std::clamp(560 / std::max(plan_->Ticks(), 1), 1, 6))));
  cost_->setText(tr("占用 %1 个位置（可用 %2 个）").arg(plan_->Slots()).arg(room_));
  deviation_->setText(
      tr("距离 %1 像素；与曲线最多相差 %2 像素").arg(plan_->Distance).arg(QString::number(plan_->Deviation, 'f', 1)));
}

// The base class shows nothing and answers as a cancelled dialog does.
std::optional<PresetChoice> UiDialogs::GetMotionPreset(QWidget*, const mirelo::EditingDocument&, const PresetChoice&) {
  return std::nullopt;
}

std::optional<PresetChoice> QtUiDialogs::GetMotionPreset(QWidget* parent, const mirelo::EditingDocument& document,
                                                         const PresetChoice& proposed) {
  MotionPresetDialog dialog(parent, document, proposed);
  // A choice leaves here only together with a plan that could be made from it; a cancel and a
  // missing plan look the same to the caller.
  if (dialog.exec() != QDialog::Accepted || !dialog.Plan()) return std::nullopt;
  return dialog.Choice();
}
