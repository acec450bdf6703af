/*
 * Builds the study player's control row and position slider and keeps them in step with the
 * driver. User actions go one way, from a widget's signal to a driver call; state comes back
 * through the driver's Changed signal, on which Refresh rereads the player and rewrites the
 * widgets. Refresh blocks the signals of the widgets whose changes are wired to the driver, since
 * its own writes would otherwise return as new commands.
 */
#include "app/views/study_controls.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/texts/editor_texts.h"
#include "app/views/study_driver.h"

namespace {

// The tip doubles as the accessible name because some captions are only symbols, which a screen
// reader cannot read out usefully.
QToolButton* Tool(QWidget* parent, const char* name, const QString& text, const QString& tip) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(text);
  b->setToolTip(tip);
  b->setAccessibleName(tip);
  return b;
}

}  // namespace

// currentSlot is called without a check and must hold a callable; showFrames may be empty.
StudyControls::StudyControls(StudyDriver& driver, std::function<int()> currentSlot, std::function<void()> showFrames,
                             QWidget* parent)
    : QWidget(parent), driver_(driver), currentSlot_(std::move(currentSlot)), showFrames_(std::move(showFrames)) {
  setObjectName(QStringLiteral("StudyControls"));
  ButtonPlay = Tool(this, "ButtonStudyPlay", tr("慢放"), tr("从当前图片起按所选速度播放，或暂停"));
  ButtonBack = Tool(this, "ButtonStudyBack", QStringLiteral("◀|"), tr("后退 10 毫秒"));
  ButtonForward = Tool(this, "ButtonStudyForward", QStringLiteral("|▶"), tr("前进 10 毫秒"));
  ButtonStop = Tool(this, "ButtonStudyStop", tr("结束"), tr("结束慢放，回到静止显示"));
  ComboBoxSpeed = new QComboBox(this);
  ComboBoxSpeed->setObjectName(QStringLiteral("ComboBoxStudySpeed"));
  ComboBoxSpeed->setAccessibleName(tr("速度"));
  ComboBoxSpeed->setToolTip(tr("设备总是按自己的速度播放；这里只改变观看的速度"));
  // The item data is the speed in quarters of normal, so 1/4x is 1, 1x is 4 and 4x is 16. The
  // player's speed is matched against these numbers, not against the text.
  for (const auto& [text, quarters] :
       std::initializer_list<std::pair<const char*, int>>{{"1/4x", 1}, {"1/2x", 2}, {"1x", 4}, {"2x", 8}, {"4x", 16}})
    ComboBoxSpeed->addItem(QString::fromLatin1(text), quarters);
  ComboBoxSpeed->setCurrentIndex(ComboBoxSpeed->findData(driver_.Player().Speed()));
  CheckBoxLoop = new QCheckBox(tr("循环图片"), this);
  CheckBoxLoop->setObjectName(QStringLiteral("CheckBoxStudyLoop"));
  SpinBoxLoopFrom = new QSpinBox(this);
  SpinBoxLoopFrom->setObjectName(QStringLiteral("SpinBoxStudyLoopFrom"));
  SpinBoxLoopFrom->setAccessibleName(tr("循环的第一张图片"));
  SpinBoxLoopTo = new QSpinBox(this);
  SpinBoxLoopTo->setObjectName(QStringLiteral("SpinBoxStudyLoopTo"));
  SpinBoxLoopTo->setAccessibleName(tr("循环的最后一张图片"));
  // Raises both boxes from their default 0 to 1, which is why the first box needs no setValue.
  for (QSpinBox* box : {SpinBoxLoopFrom, SpinBoxLoopTo}) box->setRange(1, mirelo::kSlotCount);
  SpinBoxLoopTo->setValue(mirelo::kSlotCount);
  auto* to = new QLabel(tr("至"), this);
  SliderPosition = new QSlider(Qt::Horizontal, this);
  SliderPosition->setObjectName(QStringLiteral("SliderStudyPosition"));
  SliderPosition->setAccessibleName(tr("播放位置"));
  SliderPosition->setToolTip(tr("拖动查看设备在每个 10 毫秒显示的画面"));
  SliderPosition->setSingleStep(1);
  SliderPosition->setPageStep(10);
  LabelPosition = new QLabel(this);
  LabelPosition->setObjectName(QStringLiteral("LabelStudyPosition"));

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : std::initializer_list<QWidget*>{ButtonPlay, ButtonBack, ButtonForward, ButtonStop, ComboBoxSpeed,
                                                    CheckBoxLoop, SpinBoxLoopFrom, to, SpinBoxLoopTo, LabelPosition})
    row->addWidget(w);
  row->addStretch(1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addLayout(row);
  column->addWidget(SliderPosition);

  // Runs before the driver call in the play, step and slider handlers, so the frames' view is
  // asked for before the driver acts. Stop does not use it.
  const auto shown = [this] {
    if (showFrames_) showFrames_();
  };
  // The current slot is asked for at each click, so a selection made after construction counts.
  connect(ButtonPlay, &QToolButton::clicked, this, [this, shown] {
    shown();
    driver_.PlayOrPause(currentSlot_());
  });
  connect(ButtonBack, &QToolButton::clicked, this, [this, shown] {
    shown();
    driver_.Step(-1, currentSlot_());
  });
  connect(ButtonForward, &QToolButton::clicked, this, [this, shown] {
    shown();
    driver_.Step(1, currentSlot_());
  });
  connect(ButtonStop, &QToolButton::clicked, this, [this] { driver_.Stop(); });
  connect(ComboBoxSpeed, &QComboBox::currentIndexChanged, this,
          [this] { driver_.SetSpeed(ComboBoxSpeed->currentData().toInt()); });
  connect(CheckBoxLoop, &QCheckBox::toggled, this, &StudyControls::LoopChanged);
  connect(SpinBoxLoopFrom, &QSpinBox::valueChanged, this, &StudyControls::LoopChanged);
  connect(SpinBoxLoopTo, &QSpinBox::valueChanged, this, &StudyControls::LoopChanged);
  // valueChanged also covers the keyboard and page steps, not just dragging; Refresh blocks it for
  // its own updates.
  connect(SliderPosition, &QSlider::valueChanged, this, [this, shown](int tick) {
    shown();
    driver_.Seek(tick);
  });
  connect(&driver_, &StudyDriver::Changed, this, &StudyControls::Refresh);
  // Fills the widgets from the player's present state, without waiting for a first Changed signal.
  Refresh();
}

// Serves the check box and both spin boxes. While the box is unchecked, editing a bound just sends
// "no loop" again.
void StudyControls::LoopChanged() {
  if (!CheckBoxLoop->isChecked()) {
    driver_.SetLoop(std::nullopt);
    return;
  }
  // The bounds may be entered in either order, and the driver counts slots from 0: 7 and 3 become
  // first 2 and last 6. A Refresh with that loop then shows them as 3 and 7.
  const int first = std::min(SpinBoxLoopFrom->value(), SpinBoxLoopTo->value()) - 1;
  const int last = std::max(SpinBoxLoopFrom->value(), SpinBoxLoopTo->value()) - 1;
  driver_.SetLoop(mirelo::StudyLoop{first, last});
}

void StudyControls::Refresh() {
  const mirelo::StudyPlayer& player = driver_.Player();
  const bool playing = player.State() == mirelo::StudyState::Playing;
  ButtonPlay->setText(playing ? tr("暂停") : tr("慢放"));
  ButtonStop->setEnabled(player.Active());
  {
    // Changing the range can itself move the value and emit valueChanged, which would seek, so the
    // block covers both calls. The range comes first because setValue clamps to it.
    const QSignalBlocker block(SliderPosition);
    // Positions run from 0 to Length - 1: a length of 300 gives 0 to 299, and a length of 0 gives
    // the single position 0.
    SliderPosition->setRange(0, static_cast<int>(std::max<qint64>(player.Length() - 1, 0)));
    SliderPosition->setValue(static_cast<int>(player.Position()));
  }
  {
    const QSignalBlocker block(ComboBoxSpeed);
    ComboBoxSpeed->setCurrentIndex(ComboBoxSpeed->findData(player.Speed()));
  }
  {
    const std::optional<mirelo::StudyLoop>& loop = player.Loop();
    const QSignalBlocker b1(CheckBoxLoop);
    const QSignalBlocker b2(SpinBoxLoopFrom);
    const QSignalBlocker b3(SpinBoxLoopTo);
    CheckBoxLoop->setChecked(loop.has_value());
    // With no loop set, the spin boxes keep their numbers, ready for when the box is checked
    // again.
    if (loop) {
      SpinBoxLoopFrom->setValue(loop->First + 1);
      SpinBoxLoopTo->setValue(loop->Last + 1);
    }
  }
  if (!player.Active()) {
    LabelPosition->setText(tr("未在慢放"));
    return;
  }
  const int slot = driver_.ShownSlot();
  const QString at = HundredthsText(player.Position());
  const QString of = HundredthsText(player.Length());
  // A negative slot means no picture number to show. Otherwise the first arg() call fills %1 with
  // the 1-based number, leaving %2 and %3 for the two times, so the order of the calls matters.
  LabelPosition->setText(slot < 0 ? tr("%1 / %2").arg(at, of) : tr("图片 %1：%2 / %3").arg(slot + 1).arg(at, of));
}
