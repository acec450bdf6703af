/*
 * Asks which stretch of a video to import, how many frames to take and how to pick them, and
 * returns the answer as a VideoRequest. The constructor fills the controls from the video's info
 * and the free room, then wires them to Update, which rewrites the summary and enables OK only
 * while the end lies after the start. GetVideoRequest runs the dialog modally and reads Request
 * once it is accepted.
 */
#include "app/dialogs/video_import_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "app/widgets/layout_helpers.h"
#include "app/dialogs/ui_dialogs.h"

// A free function has no tr(), so the context is named here; a translation must be filed under
// TFormMirelo to be found.
QString VideoDecodingLabel() { return QCoreApplication::translate("TFormMirelo", "正在读取视频帧……"); }

VideoImportDialog::VideoImportDialog(QWidget* parent, const QString& path, const mirelo::VideoInfo& info, int room)
    : QDialog(parent), info_(info) {
  setObjectName(QStringLiteral("VideoImportDialog"));
  setWindowTitle(tr("导入视频"));
  auto* about = new QLabel(this);
  about->setObjectName(QStringLiteral("LabelVideo"));
  about->setWordWrap(true);
  about->setText(tr("%1：%2 × %3，%4 秒，%5 帧/秒")
                     .arg(QFileInfo(path).fileName())
                     .arg(info.Size.width())
                     .arg(info.Size.height())
                     .arg(info.DurationS, 0, 'f', 2)
                     .arg(info.FrameRate, 0, 'f', 2));

  // Without a length in the file the range's end is typed; the spin box then reaches an hour.
  const double end = info.DurationS > 0 ? info.DurationS : 3600.0;
  // Gives both time boxes the same limits; the two decimals round the range too, so a length of
  // 12.344 s ends at 12.34.
  const auto seconds = [&](const char* name, double value, const QString& accessible) {
    auto* box = new QDoubleSpinBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimals(2);
    box->setSingleStep(0.1);
    box->setRange(0, end);
    box->setValue(value);
    box->setSuffix(tr(" 秒"));
    box->setAccessibleName(accessible);
    return box;
  };
  from_ = seconds("SpinBoxVideoFrom", 0, tr("开始时间"));
  to_ = seconds("SpinBoxVideoTo", end, tr("结束时间"));
  frames_ = new QSpinBox(this);
  frames_->setObjectName(QStringLiteral("SpinBoxVideoFrames"));
  // The lower bound of 1 holds even for a `room` of 0, which keeps the division in Update valid; a
  // room of 7 gives 1 to 7, starting at 7.
  frames_->setRange(1, std::max(1, room));
  frames_->setValue(std::max(1, room));
  frames_->setAccessibleName(tr("帧数"));
  frames_->setToolTip(tr("最多为从当前槽位起的空余槽位数（%1）").arg(room));
  even_ = new QRadioButton(tr("均匀选取"), this);
  even_->setObjectName(QStringLiteral("RadioPickEven"));
  even_->setChecked(true);
  scenes_ = new QRadioButton(tr("在画面变化处选取"), this);
  scenes_->setObjectName(QStringLiteral("RadioPickScenes"));
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("LabelVideoSummary"));
  summary_->setWordWrap(true);

  auto* form = new QFormLayout;
  form->addRow(tr("开始："), from_);
  form->addRow(tr("结束："), to_);
  form->addRow(tr("帧数："), frames_);
  form->addRow(tr("选取："), even_);
  form->addRow(QString(), scenes_);
  QDialogButtonBox* buttons = OkCancelButtons(this, tr("确定"), tr("取消"));
  ok_ = buttons->button(QDialogButtonBox::Ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(about);
  layout->addLayout(form);
  layout->addWidget(summary_);
  layout->addWidget(buttons);

  // Wired last, because Update uses ok_ and summary_, which are still unset while the boxes get
  // their first values.
  connect(from_, &QDoubleSpinBox::valueChanged, this, &VideoImportDialog::Update);
  connect(to_, &QDoubleSpinBox::valueChanged, this, &VideoImportDialog::Update);
  connect(frames_, &QSpinBox::valueChanged, this, &VideoImportDialog::Update);
  // Radio buttons with one parent exclude each other, so choosing either one toggles even_ and
  // this single connection covers both.
  connect(even_, &QRadioButton::toggled, this, &VideoImportDialog::Update);
  Update();
}

// Checks nothing itself: the order of the two times rests on Update having disabled OK.
mirelo::VideoRequest VideoImportDialog::Request() const {
  mirelo::VideoRequest request;
  request.FromS = from_->value();
  request.ToS = to_->value();
  request.Frames = frames_->value();
  request.Pick = scenes_->isChecked() ? mirelo::FramePick::Scenes : mirelo::FramePick::Even;
  return request;
}

void VideoImportDialog::Update() {
  const double span = to_->value() - from_->value();
  ok_->setEnabled(span > 0);
  if (span <= 0) {
    summary_->setText(tr("结束时间须晚于开始时间。"));
    return;
  }
  // From 2 s to 5 s with 12 frames, the even pick shows 3 / 12 = 0.25 s a frame; scene changes
  // fall unevenly, so that text gives no length.
  summary_->setText(
      scenes_->isChecked()
          ? tr("%1 帧：第一帧和画面变化最大的帧，每帧显示到下一帧为止。").arg(frames_->value())
          : tr("%1 帧，每帧显示约 %2 秒。").arg(frames_->value()).arg(span / frames_->value(), 0, 'f', 2));
}

std::optional<mirelo::VideoRequest> QtUiDialogs::GetVideoRequest(QWidget* parent, const QString& path,
                                                                 const mirelo::VideoInfo& info, int room) {
  VideoImportDialog dialog(parent, path, info, room);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Request();
}
