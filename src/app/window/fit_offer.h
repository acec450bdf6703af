#pragma once

// After a change of the model or of the LCD size leaves pictures larger than the LCD, the window says so
// (the slots' marks) and offers to make again those this program made (document/picture_refit.h), as one undo step of
// its own after the change's. The handlers of the model box and of the size bars each hold a Watch over their step; the
// outermost one asks when it ends, if the change made a picture no longer fit. While a size bar is dragged nothing is
// asked until its release.

#include <QObject>
#include <vector>

class CommandEnvironment;
class QScrollBar;
class UiDialogs;
namespace mirelo {
class EditingDocument;
}

class FitOffer : public QObject {
 public:
  FitOffer(mirelo::EditingDocument& document, UiDialogs& dialogs, CommandEnvironment& env, QScrollBar* width,
           QScrollBar* height, QObject* parent);

  class Watch {
   public:
    explicit Watch(FitOffer& offer);
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

   private:
    FitOffer& offer_;
    bool outermost_;
    std::vector<int> before_;
  };

 private:
  std::vector<int> UnfitSlots() const;
  bool Dragging() const;
  // Asks when a slot not in `before` no longer fits.
  void After(const std::vector<int>& before);
  void Fit();

  mirelo::EditingDocument& document_;
  UiDialogs& dialogs_;
  CommandEnvironment& env_;
  QScrollBar* width_;
  QScrollBar* height_;
  int depth_ = 0;
  std::vector<int> beforeDrag_;
};
