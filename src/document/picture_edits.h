#pragma once

// Pictures touched up in the enlarged view, held in memory until they are saved. They are kept by file,
// not by slot, so a swap or a cleared slot brought back by undo still finds its edits, and every view of
// a slot (the mock-up, the preview, the enlarged view) draws the same edited pixels.

#include <filesystem>
#include <map>
#include <set>

#include "bmp/mono_bitmap.h"

class PictureEdits {
 public:
  // The picture as edited, or nullptr when the file has never been edited here.
  const mirelo::MonoImage* Find(const std::filesystem::path& file) const;
  // The edited picture of `file`, begun from `loaded` (the file as read) when it has none yet.
  mirelo::MonoImage& Edit(const std::filesystem::path& file, const mirelo::MonoImage& loaded);
  void Set(const std::filesystem::path& file, const mirelo::MonoImage& picture);
  // Differs from the file as last read or written.
  bool Unsaved(const std::filesystem::path& file) const;
  // `picture` is an edit brought back from a recovery file: unsaved, whatever the file holds now.
  void Recovered(const std::filesystem::path& file, const mirelo::MonoImage& picture);
  // The file now holds `picture`.
  void Saved(const std::filesystem::path& file, const mirelo::MonoImage& picture);
  // Files made here as new pictures: saving writes over them without asking for a copy.
  void MarkMadeHere(const std::filesystem::path& file) { madeHere_.insert(file); }
  bool MadeHere(const std::filesystem::path& file) const { return madeHere_.count(file) != 0; }
  void Clear();

 private:
  struct Entry {
    mirelo::MonoImage OnDisk;
    mirelo::MonoImage Current;
  };
  std::map<std::filesystem::path, Entry> entries_;
  std::set<std::filesystem::path> madeHere_;
};

bool SamePixels(const mirelo::MonoImage& a, const mirelo::MonoImage& b);
