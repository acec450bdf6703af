#include "app/views/timeline_panel.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <system_error>

#include "app/dialogs/motion_preset_dialog.h"
#include "app/texts/editor_texts.h"
#include "app/views/study_controls.h"
#include "app/widgets/slot_button.h"
#include "bmp/mono_bitmap.h"
#include "document/editing_document.h"
#include "document/mono_qimage.h"
#include "preview/timeline.h"

namespace {

QString EndlessText() { return QCoreApplication::translate("TimelinePanel", "无限"); }

// Every time the player waits is a whole number of 10 ms.
QString DurationText(std::int64_t ms, bool endless) { return endless ? EndlessText() : HundredthsText(ms / 10); }

// One line for each clear, as the two clear boxes name them.
QString ClearsText(bool dispClear, bool moveClear) {
  QStringList lines;
  if (dispClear) lines << QCoreApplication::translate("TimelinePanel", "显示前清屏");
  if (moveClear) lines << QCoreApplication::translate("TimelinePanel", "移动中清屏");
  if (lines.isEmpty()) lines << QCoreApplication::translate("TimelinePanel", "不清屏");
  return lines.join(QLatin1Char('\n'));
}

// A thumbnail of a slot set aside: its pixels kept, washed towards the grey around it.
QImage Faded(const QImage& thumbnail) {
  if (thumbnail.isNull()) return thumbnail;
  QImage faded = thumbnail.convertToFormat(QImage::Format_RGB32);
  QPainter p(&faded);
  p.fillRect(faded.rect(), QColor(160, 160, 160, 170));
  return faded;
}

// A thumbnail of a picture larger than the LCD: framed in the red that marks it on its slot button.
QImage FramedUnfit(const QImage& thumbnail) {
  if (thumbnail.isNull()) return thumbnail;
  QImage framed = thumbnail.convertToFormat(QImage::Format_RGB32);
  QPainter p(&framed);
  p.setPen(QPen(QColor(200, 0, 0), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(framed.rect().adjusted(1, 1, -1, -1));
  return framed;
}

QLabel* TileLabel(QWidget* parent, const QString& name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

QImage SharpThumbnail(const QImage& picture, QSize box) {
  if (picture.isNull() || box.isEmpty()) return {};
  const int w = picture.width();
  const int h = picture.height();
  const int factor = std::min(box.width() / w, box.height() / h);
  if (factor >= 1) return picture.scaled(w * factor, h * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  const double s = std::min(double(box.width()) / w, double(box.height()) / h);
  const int sw = std::max(1, static_cast<int>(std::lround(w * s)));
  const int sh = std::max(1, static_cast<int>(std::lround(h * s)));
  return picture.scaled(sw, sh, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

TimelineTile::TimelineTile(int slot, QWidget* parent) : QFrame(parent), slot_(slot) {
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(SlotName(slot + 1));
  const QString n = QString::number(slot + 1);
  setObjectName(QStringLiteral("TimelineTile") + n);
  setAcceptDrops(true);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setFixedWidth(kThumbnailWidth + 10);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(3, 2, 3, 2);
  column->setSpacing(1);
  Number = TileLabel(this, QStringLiteral("LabelTimelineNumber") + n);
  Number->setText(n);
  Number->setFixedWidth(kThumbnailWidth);
  Number->setAutoFillBackground(true);
  Picture = TileLabel(this, QStringLiteral("LabelTimelinePicture") + n);
  Picture->setFixedSize(kThumbnailWidth, kThumbnailHeight);
  // Grey around the picture, so a white picture's edge shows.
  Picture->setAutoFillBackground(true);
  QPalette grey = Picture->palette();
  grey.setColor(QPalette::Window, QColor(160, 160, 160));
  Picture->setPalette(grey);
  Move = TileLabel(this, QStringLiteral("LabelTimelineMove") + n);
  Hold = TileLabel(this, QStringLiteral("LabelTimelineHold") + n);
  Clears = TileLabel(this, QStringLiteral("LabelTimelineClears") + n);
  // Room for both clears on every tile, so the tiles keep one height.
  Clears->setMinimumHeight(2 * Clears->fontMetrics().lineSpacing());
  for (QLabel* label : {Number, Picture, Move, Hold, Clears}) column->addWidget(label, 0, Qt::AlignHCenter);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { emit MenuAsked(slot_, mapToGlobal(at)); });
}

// The current slot's number is marked as a selection is, so it shows at a glance along the strip; the
// slots selected with it are marked the same, and only the current one has the thick frame.
void TimelineTile::SetCurrent(bool current) {
  current_ = current;
  setLineWidth(current ? 2 : 1);
  SetSelected(selected_);
}

void TimelineTile::SetSelected(bool selected) {
  selected_ = selected;
  QPalette marked = palette();
  if (current_ || selected_) {
    marked.setColor(QPalette::Window, palette().color(QPalette::Highlight));
    marked.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
  }
  Number->setPalette(marked);
}

// Set aside: the number says so and the picture and times are greyed, so the tile reads as out of play.
QString TimelineTile::NumberText() const {
  const QString n = QString::number(slot_ + 1);
  return aside_ ? tr("%1 停用").arg(n) : n;
}

void TimelineTile::SetSetAside(bool aside) {
  aside_ = aside;
  Number->setText(NumberText());
  // The move's colour is SetNeverArrives's unless the slot is set aside.
  for (QLabel* label : {Move, Hold, Clears}) {
    if (label == Move && !aside) continue;
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, aside ? QColor(140, 140, 140) : palette().color(QPalette::WindowText));
    label->setPalette(p);
  }
  if (aside) setToolTip(SetAsideTip());
}

void TimelineTile::MarkDrop(std::optional<SlotDropPlace> place) {
  if (place == dropMark_) return;
  dropMark_ = place;
  update();
}

// A bar at the edge a drop goes between, a frame round the tile a drop swaps with.
void TimelineTile::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (!dropMark_) return;
  QPainter p(this);
  const QColor mark = palette().color(QPalette::Highlight);
  switch (*dropMark_) {
    case SlotDropPlace::Before:
      p.fillRect(0, 0, 3, height(), mark);
      break;
    case SlotDropPlace::After:
      p.fillRect(width() - 3, 0, 3, height(), mark);
      break;
    case SlotDropPlace::On:
      p.setPen(QPen(mark, 2));
      p.drawRect(rect().adjusted(1, 1, -1, -1));
      break;
  }
}

// A move that never arrives holds the whole animation up: its time is marked.
void TimelineTile::SetNeverArrives(bool never) {
  QPalette marked = Move->palette();
  marked.setColor(QPalette::WindowText, never ? QColor(200, 0, 0) : palette().color(QPalette::WindowText));
  Move->setPalette(marked);
  setToolTip(never ? tr("这张图片永远移动不到终点") : QString());
}

void TimelineTile::SetThumbnail(const QImage& thumbnail) {
  if (thumbnail.isNull()) {
    Picture->clear();
    return;
  }
  Picture->setPixmap(QPixmap::fromImage(thumbnail));
}

// Space or Enter selects the tile's slot as a click does; the arrows go to the tile beside it.
void TimelineTile::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::KeypadModifier) {
    QFrame::keyPressEvent(event);
    return;
  }
  if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
    emit Clicked(slot_);
    return;
  }
  const int to = NeighbourSlot(slot_, key, mirelo::kSlotCount, mirelo::kSlotCount);
  if (to < 0) {
    QFrame::keyPressEvent(event);
    return;
  }
  if (to != slot_) emit MoveTo(to);
}

void TimelineTile::mousePressEvent(QMouseEvent* event) {
  gesture_.Press(event);
  event->accept();
}

void TimelineTile::mouseMoveEvent(QMouseEvent* event) {
  // A drag is no click: the slot is not selected by it.
  if (gesture_.StartsDrag(event)) DragSlot(this, slot_, Picture->pixmap());
}

void TimelineTile::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      gesture_.Pressed() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  gesture_.Release();
  if (!click) return;
  const Qt::KeyboardModifiers with = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
  if (with) {
    emit ClickedWith(slot_, with);
  } else {
    emit Clicked(slot_);
  }
}

// A tile takes what a slot button takes from another: a tile or a slot button dragged onto it, or onto
// its edges to go between it and its neighbour.
void TimelineTile::dragEnterEvent(QDragEnterEvent* event) {
  const int from = DraggedSlot(event->mimeData());
  if (from >= 0 && from != slot_) {
    event->acceptProposedAction();
    MarkDrop(PlaceAt(event->position().toPoint()));
    return;
  }
  event->ignore();
}

void TimelineTile::dragMoveEvent(QDragMoveEvent* event) {
  MarkDrop(PlaceAt(event->position().toPoint()));
  event->acceptProposedAction();
}

void TimelineTile::dragLeaveEvent(QDragLeaveEvent* event) {
  MarkDrop(std::nullopt);
  QFrame::dragLeaveEvent(event);
}

void TimelineTile::dropEvent(QDropEvent* event) {
  MarkDrop(std::nullopt);
  const int from = DraggedSlot(event->mimeData());
  if (from < 0 || from == slot_) return;
  event->acceptProposedAction();
  switch (PlaceAt(event->position().toPoint())) {
    case SlotDropPlace::On:
      emit SlotDropped(from, slot_);
      break;
    case SlotDropPlace::Before:
      emit SlotDroppedBetween(from, slot_);
      break;
    case SlotDropPlace::After:
      emit SlotDroppedBetween(from, slot_ + 1);
      break;
  }
}

TimelinePanel::TimelinePanel(const mirelo::AnimationProject& project, QWidget* parent)
    : QWidget(parent), project_(project) {
  setObjectName(QStringLiteral("TimelinePanel"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(4, 2, 4, 2);
  column_->setSpacing(2);
  auto* row = new QHBoxLayout;
  column_->addLayout(row);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);

  auto* totals = new QGridLayout;
  totals->setHorizontalSpacing(4);
  totals->setVerticalSpacing(2);
  auto* passCaption = new QLabel(tr("一轮"), this);
  pass_ = new QLabel(this);
  pass_->setObjectName(QStringLiteral("LabelTimelinePass"));
  auto* runCaption = new QLabel(tr("全部"), this);
  run_ = new QLabel(this);
  run_->setObjectName(QStringLiteral("LabelTimelineRun"));
  pass_->setToolTip(tr("每张图片移动和停留一次的时间"));
  run_->setToolTip(tr("从开始播放到最后一张图片到达的时间"));
  QFont bold = pass_->font();
  bold.setBold(true);
  // Wide enough for most runs, so the strip does not shift as the totals change.
  const int valueWidth = QFontMetrics(bold).horizontalAdvance(HundredthsText(99999));
  for (QLabel* value : {pass_, run_}) {
    value->setFont(bold);
    value->setMinimumWidth(valueWidth);
  }
  totals->setRowStretch(0, 1);
  totals->addWidget(passCaption, 1, 0);
  totals->addWidget(pass_, 1, 1);
  totals->addWidget(runCaption, 2, 0);
  totals->addWidget(run_, 2, 1);
  fit_ = new QToolButton(this);
  fit_->setObjectName(QStringLiteral("ButtonTimelineFit"));
  fit_->setText(tr("设置时长..."));
  fit_->setToolTip(tr("按比例缩放停留和步长，使全部播放时间接近所设的秒数"));
  connect(fit_, &QToolButton::clicked, this, &TimelinePanel::FitAsked);
  totals->addWidget(fit_, 3, 0, 1, 2);
  totals->setRowStretch(4, 1);
  row->addLayout(totals);

  auto* tiles = new QWidget;
  auto* line = new QHBoxLayout(tiles);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(2);
  for (int k = 0; k < mirelo::kSlotCount; ++k) {
    auto* tile = new TimelineTile(k, tiles);
    connect(tile, &TimelineTile::Clicked, this, [this](int slot) {
      ClearSelection();
      emit SlotClicked(slot);
    });
    connect(tile, &TimelineTile::ClickedWith, this, &TimelinePanel::ClickedWith);
    connect(tile, &TimelineTile::SlotDroppedBetween, this, &TimelinePanel::SlotMoved);
    connect(tile, &TimelineTile::MenuAsked, this, &TimelinePanel::MenuAsked);
    connect(tile, &TimelineTile::MoveTo, this, [this](int to) {
      Tile(to)->setFocus(Qt::TabFocusReason);
      strip_->ensureWidgetVisible(Tile(to), 0, 0);
      ClearSelection();
      emit SlotClicked(to);
    });
    connect(tile, &TimelineTile::SlotDropped, this, &TimelinePanel::SlotDropped);
    connect(tile, &TimelineTile::DoubleClicked, this, [this](int slot) {
      if (groups_ && std::any_of(groups_->begin(), groups_->end(), [&](const mirelo::SlotGroup& g) {
            return slot >= g.First && slot < g.First + g.Count && mirelo::GroupHolds(project_, g);
          }))
        emit GroupEditRequested(slot);
    });
    tiles_[static_cast<std::size_t>(k)] = tile;
    line->addWidget(tile);
  }
  strip_ = new QScrollArea(this);
  strip_->setObjectName(QStringLiteral("ScrollAreaTimeline"));
  for (QScrollBar* bar : {strip_->horizontalScrollBar(), strip_->verticalScrollBar()})
    bar->setAccessibleName(tr("时间轴"));
  strip_->setWidget(tiles);
  strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  strip_->setFixedHeight(tiles->sizeHint().height() + strip_->horizontalScrollBar()->sizeHint().height() +
                         2 * strip_->frameWidth());
  row->addWidget(strip_, 1);
  Refresh();
}

const QImage& TimelinePanel::ThumbnailOf(int slot) {
  Thumbnail& t = thumbnails_[static_cast<std::size_t>(slot)];
  const std::filesystem::path& file = project_.PicFile[static_cast<std::size_t>(slot)];
  const mirelo::PicSizeBytes size = project_.PicSize[static_cast<std::size_t>(slot)];
  if (const mirelo::MonoImage* edited = edits_ ? edits_->Find(file) : nullptr;
      edited && edited->Width == size.Width && edited->Height == size.Height) {
    // Made again each time, as the edits change with every stroke; the file is read again once they go.
    t = Thumbnail{};
    t.Image = SharpThumbnail(mirelo::ToQImage(*edited), QSize(kThumbnailWidth, kThumbnailHeight));
    return t.Image;
  }
  std::error_code error;
  const auto written = std::filesystem::last_write_time(file, error);
  const std::uintmax_t bytes = error ? 0 : std::filesystem::file_size(file, error);
  if (t.File == file && t.Width == size.Width && t.Height == size.Height && t.Written == written && t.Bytes == bytes) {
    return t.Image;
  }
  t = Thumbnail{file, size.Width, size.Height, written, bytes, {}};
  mirelo::MonoImage image;
  if (mirelo::ReadMonoPixels(file, size.Width, size.Height, image) == mirelo::PixelRead::Ok) {
    t.Image = SharpThumbnail(mirelo::ToQImage(image), QSize(kThumbnailWidth, kThumbnailHeight));
  }
  return t.Image;
}

std::vector<int> TimelinePanel::Selection() const {
  // Tiles selected with another current slot are no selection any more, shown or not.
  const bool extras = selectedWith_ == project_.CurrentPic;
  std::vector<int> chosen;
  for (int k = 0; k < mirelo::kSlotCount; ++k) {
    if (k == project_.CurrentPic || (extras && selected_[static_cast<std::size_t>(k)])) chosen.push_back(k);
  }
  return chosen;
}

void TimelinePanel::ClearSelection() {
  selected_.fill(false);
  selectedWith_ = -1;
  for (int k = 0; k < mirelo::kSlotCount; ++k) Tile(k)->SetSelected(false);
}

// Ctrl adds the tile to the selection or takes it out; Shift selects every tile from the current slot to
// it. The current slot stays current and selected either way.
void TimelinePanel::ClickedWith(int slot, Qt::KeyboardModifiers modifiers) {
  const auto k = static_cast<std::size_t>(slot);
  selectedWith_ = project_.CurrentPic;
  if (modifiers & Qt::ShiftModifier) {
    selected_.fill(false);
    const int from = std::min(slot, project_.CurrentPic);
    const int to = std::max(slot, project_.CurrentPic);
    for (int i = from; i <= to; ++i) selected_[static_cast<std::size_t>(i)] = true;
  } else {
    selected_[k] = !selected_[k];
  }
  for (int i = 0; i < mirelo::kSlotCount; ++i) Tile(i)->SetSelected(selected_[static_cast<std::size_t>(i)]);
}

void TimelinePanel::Refresh() {
  // Another slot made current (its button, a key, an undo) ends a selection made with the one before.
  if (selectedWith_ >= 0 && selectedWith_ != project_.CurrentPic) ClearSelection();
  const mirelo::AnimationTiming timing = mirelo::TimeAnimation(project_);
  std::array<const mirelo::SlotTiming*, mirelo::kSlotCount> bySlot{};
  for (const mirelo::SlotTiming& st : timing.Slots) bySlot[static_cast<std::size_t>(st.Slot)] = &st;
  for (int k = 0; k < mirelo::kSlotCount; ++k) {
    TimelineTile* tile = Tile(k);
    tile->SetCurrent(k == project_.CurrentPic);
    // A slot set aside shows its own times, though the totals leave it out.
    const bool aside = project_.IsSlotUsed(k) && !project_.IsSlotPlayed(k);
    const mirelo::SlotTiming own =
        aside ? mirelo::TimeSlot(project_.Settings[static_cast<std::size_t>(k)], k) : mirelo::SlotTiming{};
    const mirelo::SlotTiming* st = aside ? &own : bySlot[static_cast<std::size_t>(k)];
    tile->SetSetAside(false);
    if (!st) {
      tile->SetThumbnail({});
      tile->Picture->setToolTip({});
      tile->Move->setText(project_.IsSlotMissing(k) ? tr("图片缺失") : tr("空"));
      tile->Hold->clear();
      tile->Clears->clear();
      tile->SetNeverArrives(false);
      tile->setAccessibleDescription(tile->Move->text());
      continue;
    }
    const bool fits = mirelo::PictureFitsLcd(project_, k);
    const QString unfit = fits ? QString() : LargerThanLcdTip(project_.LcdWidth, project_.LcdHeight);
    const QImage thumbnail = aside ? Faded(ThumbnailOf(k)) : ThumbnailOf(k);
    tile->SetThumbnail(fits ? thumbnail : FramedUnfit(thumbnail));
    tile->Picture->setToolTip(unfit);
    tile->Move->setText(tr("移动 %1").arg(DurationText(st->MoveMs, !st->Arrives)));
    tile->Hold->setText(tr("停留 %1").arg(DurationText(st->HoldMs, st->HoldEndless)));
    tile->Clears->setText(ClearsText(st->DispClear, st->MoveClear));
    tile->SetNeverArrives(!st->Arrives && !aside);
    tile->SetSetAside(aside);
    QStringList description{tile->Move->text(), tile->Hold->text(), tile->Clears->text()};
    if (aside) description.prepend(tr("已停用"));
    if (!fits) description.append(unfit);
    tile->setAccessibleDescription(description.join(QStringLiteral("，")));
  }
  MarkGroups();
  // The current slot may lie beyond the strip's edge after it was chosen by its button.
  if (isVisible()) strip_->ensureWidgetVisible(Tile(project_.CurrentPic), 0, 0);
  const bool none = timing.Slots.empty();
  pass_->setText(none ? QStringLiteral("-") : DurationText(timing.PassMs, timing.PassEndless));
  run_->setText(none ? QStringLiteral("-") : DurationText(timing.RunMs, timing.RunEndless));
}

void TimelinePanel::AttachStudy(StudyDriver& driver, std::function<int()> currentSlot,
                                std::function<void()> showFrames) {
  if (study_) return;
  study_ = new StudyControls(driver, std::move(currentSlot), std::move(showFrames), this);
  column_->addWidget(study_);
}

// The chains of the motion presets along the timeline: their tiles' numbers on a colour of their own, the
// first one named after its preset, so a group shows as one stretch of the strip.
void TimelineTile::mouseDoubleClickEvent(QMouseEvent* event) {
  emit DoubleClicked(slot_);
  event->accept();
}

void TimelinePanel::MarkGroups() {
  for (int k = 0; k < mirelo::kSlotCount; ++k) {
    TimelineTile* tile = Tile(k);
    tile->Number->setText(tile->NumberText());
    tile->Number->setToolTip({});
  }
  if (!groups_) return;
  for (const mirelo::SlotGroup& group : *groups_) {
    if (!mirelo::GroupHolds(project_, group)) continue;
    const QString name = PresetText(group.Preset);
    for (int k = group.First; k < group.First + group.Count; ++k) {
      TimelineTile* tile = Tile(k);
      if (k == group.First) tile->Number->setText(tr("%1 · %2").arg(k + 1).arg(name));
      const QString about = tr("运动预设“%1”的第 %2 张，共 %3 张").arg(name).arg(k - group.First + 1).arg(group.Count);
      tile->Number->setToolTip(about);
      tile->setAccessibleDescription(about + QStringLiteral("，") + tile->accessibleDescription());
      if (k == project_.CurrentPic) continue;  // the current slot keeps its selection's colours
      QPalette marked = tile->Number->palette();
      marked.setColor(QPalette::Window, QColor(190, 220, 250));
      tile->Number->setPalette(marked);
    }
  }
}
