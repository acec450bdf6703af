// The chains of the motion presets along the timeline: their tiles' numbers on a colour of their own, the
// first one named after its preset, so a group shows as one stretch of the strip.

#include <QMouseEvent>

#include "app/dialogs/motion_preset_dialog.h"
#include "app/views/timeline_panel.h"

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
