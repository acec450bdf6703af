#pragma once

// What the animation file the device receives takes of the format's room: its length in bytes (the bytes
// the save writes, laid out by the builder's own sizes, no picture read), the slots it carries, and the
// limits of both; and, for a chosen file name, how much of it the name field keeps.

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "project/animation_project.h"
#include "project/device_models.h"

namespace mirelo {

struct FileBudget {
  std::size_t Bytes = 0;     // the whole file: the header and one block per saved slot
  std::size_t MaxBytes = 0;  // the longest file a project can give
  int Slots = 0;             // the slots with a picture the file carries
  int MaxSlots = 0;
  friend bool operator==(const FileBudget&, const FileBudget&) = default;
};

FileBudget BudgetOf(const AnimationProject& project, Orientation orientation);

// The name field of a file saved as `path`: how many bytes of its name the field can take, and the name it
// keeps when the file's name is longer (empty when the whole name fits).
struct NameFieldFit {
  std::size_t NameBytes = 0;  // of the bare name less its extension, in the field's encoding
  std::size_t MaxBytes = 0;
  QString Kept;  // what the field holds when the name is cut
  bool Cut() const { return NameBytes > MaxBytes; }
};
NameFieldFit NameFieldOf(const QString& path);

// The budget once per revision of the document: views ask as often as they like, and only a new revision
// lays the file out again.
class BudgetCache {
 public:
  const FileBudget& Get(std::uint64_t revision, const AnimationProject& project, Orientation orientation);

 private:
  std::uint64_t revision_ = 0;
  bool valid_ = false;
  FileBudget budget_;
};

}  // namespace mirelo
