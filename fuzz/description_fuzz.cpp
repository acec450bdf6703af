// The JSON description, the project file that `build` and `render` read and `extract` writes, over
// arbitrary bytes: a document ParseDescription accepts is written by WriteDescription into one that it
// accepts again as the same description, and that writes the same bytes; a refused document says what
// is wrong.

#include <QByteArray>
#include <cstdint>

#include "document/description.h"
#include "fuzz_check.h"

namespace {

bool Same(const mirelo::Description& a, const mirelo::Description& b) {
  if (a.ModelRow != b.ModelRow || a.Horizontal != b.Horizontal || a.Times != b.Times) return false;
  if (a.Slots.size() != b.Slots.size()) return false;
  for (std::size_t i = 0; i < a.Slots.size(); ++i) {
    const mirelo::SlotDescription& x = a.Slots[i];
    const mirelo::SlotDescription& y = b.Slots[i];
    if (x.Slot != y.Slot || x.Picture != y.Picture || x.Settings.Bytes() != y.Settings.Bytes()) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  mirelo::DescriptionError error;
  const std::optional<mirelo::Description> first = mirelo::ParseDescription(json, error);
  if (!first) {
    FUZZ_CHECK(!error.Message.isEmpty());
    return 0;
  }
  mirelo::fuzz::Reached();
  const QByteArray written = mirelo::WriteDescription(*first);
  mirelo::DescriptionError again;
  const std::optional<mirelo::Description> second = mirelo::ParseDescription(written, again);
  FUZZ_CHECK(second.has_value());
  FUZZ_CHECK(Same(*first, *second));
  FUZZ_CHECK(mirelo::WriteDescription(*second) == written);
  return 0;
}
