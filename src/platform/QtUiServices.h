// The UI services of the windowed program: Qt's message boxes, prompts and dialogs with Japanese
// buttons, parented to the active window; the desktop's clipboard, URL handler and beep; sound
// files through Qt Multimedia; notifications through the desktop's notification service, else
// the tray icon's message. Texts come and go as CP932; a character that CP932 cannot hold
// becomes "?" and is traced.
#pragma once

#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <QUrl>
#include <functional>
#include <memory>

#include "platform/UiServices.h"

namespace corvel {

class TSoundPlayer;
class QtDesktopNotifier;

class QtUiServices : public TUiServices {
 public:
  QtUiServices();
  ~QtUiServices() override;
  QtUiServices(const QtUiServices&) = delete;
  QtUiServices& operator=(const QtUiServices&) = delete;

  TMsgResult MessageBox(const std::string& text, const std::string& caption, TMsgButtons buttons,
                        TMsgIcon icon) override;
  std::optional<std::string> Prompt(const std::string& caption, const std::string& label,
                                    const std::string& defaultText) override;
  std::optional<std::string> OpenFileDialog(const std::string& title, const std::string& filter,
                                            const std::string& folder) override;
  std::optional<std::string> ChooseFolder(const std::string& title,
                                          const std::string& folder) override;
  std::optional<TFontChoice> ChooseFont(const TFontChoice& initial) override;
  std::optional<std::uint32_t> ChooseColor(std::uint32_t initial) override;
  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override;
  // Opens what ShellUrl makes of the target; anything else is refused and traced.
  void ShellOpen(const std::string& target) override;
  void Beep() override;
  // Starts the sound and returns; a new sound replaces the one playing. A missing file, a
  // machine without an audio output or a file that cannot be played is traced and nothing more.
  void PlaySoundFile(const std::string& path) override;
  // The notification service when the session has one, else the message of the tray icon
  // while it is shown, else nothing (traced).
  void Notify(const std::string& title, const std::string& body) override;
  void ProcessMessages() override;

  // The program's tray icon, whose message stands in for a missing notification service
  // (null: none). It is not owned, and may go before the services do.
  void SetTrayIcon(QSystemTrayIcon* tray) { tray_ = tray; }
  QtDesktopNotifier& Notifier() { return *notifier_; }
  // A click on a notice (of the service or the tray icon).
  std::function<void()> OnNoticeClicked;

  // The URL to open for a target taken from received text: an http, https, ftp or telnet URL
  // as it is; a mail address, bare or after "mailto:", as "mailto:" and the address (anything
  // after a "?" is dropped: a received address brings no headers or attachments). Nothing for
  // anything else.
  static std::optional<QUrl> ShellUrl(const std::string& target);
  // Qt's filter for a file-dialog filter: "*.exe", "*.txt;*.log", or pairs of description and
  // patterns separated by "|" ("Programs|*.exe|All|*.*"); "*.*" means every file.
  static QString FileDialogFilter(const std::string& filter);

 private:
  std::unique_ptr<TSoundPlayer> sound_;
  std::unique_ptr<QtDesktopNotifier> notifier_;
  QPointer<QSystemTrayIcon> tray_;
};

}  // namespace corvel
