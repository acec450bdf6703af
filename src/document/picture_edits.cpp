/*
 * Keeps for each file a pair of pictures, what the disk is taken to hold and the current edit, and
 * calls the file unsaved while their pixels differ. Edit and Set begin the pair when there is
 * none; Saved and Recovered overwrite it.
 */
#include "document/picture_edits.h"

bool SamePixels(const mirelo::MonoImage& a, const mirelo::MonoImage& b) {
  if (a.Width != b.Width || a.Height != b.Height) return false;
  for (int y = 0; y < a.Height; ++y)
    for (int x = 0; x < a.Width; ++x)
      if (a.IsDark(x, y) != b.IsDark(x, y)) return false;
  return true;
}

const mirelo::MonoImage* PictureEdits::Find(const std::filesystem::path& file) const {
  const auto it = entries_.find(file);
  return it == entries_.end() ? nullptr : &it->second.Current;
}

mirelo::MonoImage& PictureEdits::Edit(const std::filesystem::path& file, const mirelo::MonoImage& loaded) {
  auto it = entries_.find(file);
  // Both halves start as `loaded`, so nothing is unsaved yet; once an entry exists, `loaded` is
  // ignored.
  if (it == entries_.end()) it = entries_.emplace(file, Entry{loaded, loaded}).first;
  return it->second.Current;
}

void PictureEdits::Set(const std::filesystem::path& file, const mirelo::MonoImage& picture) {
  auto it = entries_.find(file);
  if (it == entries_.end()) {
    entries_.emplace(file, Entry{picture, picture});
    return;
  }
  it->second.Current = picture;
}

bool PictureEdits::Unsaved(const std::filesystem::path& file) const {
  const auto it = entries_.find(file);
  return it != entries_.end() && !SamePixels(it->second.OnDisk, it->second.Current);
}

void PictureEdits::Recovered(const std::filesystem::path& file, const mirelo::MonoImage& picture) {
  // The empty OnDisk differs in size from the picture, so Unsaved reports the file at once.
  entries_[file] = Entry{mirelo::MonoImage{}, picture};
}

void PictureEdits::Saved(const std::filesystem::path& file, const mirelo::MonoImage& picture) {
  entries_[file] = Entry{picture, picture};
}

void PictureEdits::Clear() {
  entries_.clear();
  madeHere_.clear();
}
