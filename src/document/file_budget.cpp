/*
 * Measures a project against the .ani format's limits, and a chosen file name against its name
 * field. Size and slot count come from the same list of saved slots, so they describe one file.
 * Only that budget is cached; the name fit is worked out on each call.
 */
#include "document/file_budget.h"

#include <QFileInfo>
#include <algorithm>

#include "anifile/ani_file.h"
#include "platform/gbk.h"
#include "project/ani_header.h"

namespace mirelo {

FileBudget BudgetOf(const AnimationProject& project, Orientation orientation) {
  const std::vector<int> saved = SavedSlots(project);
  FileBudget budget;
  budget.Bytes = AniFileSize(project, saved, orientation);
  budget.MaxBytes = MaxAniFileSize();
  budget.Slots = static_cast<int>(saved.size());
  budget.MaxSlots = kSlotCount;
  return budget;
}

NameFieldFit NameFieldOf(const QString& path) {
  const std::string bytes = Utf8ToGbk(QFileInfo(path).fileName().toStdString());
  constexpr std::size_t kExtension = 4;  // the builder drops the last four bytes, ".ani"
  NameFieldFit fit;
  // Counted in GBK bytes, not characters. A name of four bytes or fewer gives 0, where the
  // unsigned subtraction could wrap.
  fit.NameBytes = bytes.size() > kExtension ? bytes.size() - kExtension : 0;
  fit.MaxBytes = kMaxAniNameBytes;
  if (fit.Cut()) {
    const std::array<std::uint8_t, 32> field = MakeAniName(bytes);
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    const std::string kept(field.begin(), end);
    fit.Kept = QString::fromStdString(GbkToUtf8(kept));
    // A cut through a two-byte character leaves half of it, which shows as nothing.
    if (fit.Kept.endsWith(QChar::ReplacementCharacter)) fit.Kept.chop(1);
  }
  return fit;
}

const FileBudget& BudgetCache::Get(std::uint64_t revision, const AnimationProject& project, Orientation orientation) {
  // valid_ forces the first computation, since revision 0 would match the initial revision_.
  if (!valid_ || revision != revision_) {
    budget_ = BudgetOf(project, orientation);
    revision_ = revision;
    valid_ = true;
  }
  return budget_;
}

}  // namespace mirelo
