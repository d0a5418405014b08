// The desktop notification of a page received while the user looks elsewhere: the sender's
// name and ID as its title and the first words of the page as its text.
//
// Not while the input window is active (the user sees the page arrive), and not while the
// settings say the program answers for the user: in away mode the page is answered
// automatically and the user has said they are not there; in pop-up mode the program brings its
// own windows forward for every page, which is the alert the user chose.
#pragma once

#include <cstddef>
#include <string>

#include "core/CorvelProc.h"
#include "platform/Signal.h"
#include "platform/UiServices.h"

namespace corvel {

// The settings a notice depends on.
class IPageNoticeSettings {
 public:
  virtual ~IPageNoticeSettings() = default;
  virtual bool AwayMode() const = 0;
  virtual bool PopupMode() const = 0;
};

class TPageNotice {
 public:
  // The page's text is cut to this many bytes (columns of the chat view), on a character
  // boundary, the cut marked with "…".
  static constexpr std::size_t kBodyBytes = 60;

  TPageNotice(TUiServices& ui, const IPageNoticeSettings& settings)
      : ui_(ui), settings_(settings) {}

  // Hears the pages that `pages` announces from now on (until the next Listen or Stop).
  void Listen(TSignal<const TReceivedPage&>& pages);
  void Stop() { listening_.Reset(); }

  // The window layer tells whether the input window is the active window.
  void SetInputActive(bool active) { inputActive_ = active; }
  bool InputActive() const { return inputActive_; }

  void PageReceived(const TReceivedPage& page);

  // "name (ID) からのメッセージ"; the ID alone when the name is empty or is the ID; the job in
  // place of a missing ID.
  static std::string Title(const TReceivedPage& page);
  // The text without control characters and outer blanks, cut to kBodyBytes.
  static std::string Body(const std::string& text);

 private:
  TUiServices& ui_;
  const IPageNoticeSettings& settings_;
  bool inputActive_ = false;
  TScopedConnection listening_;
};

}  // namespace corvel
