// The settings windows of the main window's "その他" menu: one per group of values, each built on
// first use over the windows of the running application.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ConfigForm.h"

namespace corvel {

class TCorvelApp;

// What a group's builder gives: the window's pages and what OK does after the hand-over.
struct TConfigDialogParts {
  std::vector<TConfigPage> pages;
  std::function<void()> applied;
};

// The groups, each with the menu item that opens it and its builder (in a file of its own).
struct TConfigDialogEntry {
  const char* menuItem;
  TConfigDialogParts (*build)(TCorvelApp& app);
};

TConfigDialogParts LogDialog(TCorvelApp& app);
TConfigDialogParts FolderDialog(TCorvelApp& app);
TConfigDialogParts SimpleDialog(TCorvelApp& app);
// Fonts and colours, display, special effects.
TConfigDialogParts FontDialog(TCorvelApp& app);
TConfigDialogParts ViewDialog(TCorvelApp& app);
TConfigDialogParts EffectDialog(TCorvelApp& app);
// The general values with the forums, data sets and IDs; key assignment; away mode; periodic
// sends.
TConfigDialogParts GeneralDialog(TCorvelApp& app);
TConfigDialogParts KeyDialog(TCorvelApp& app);
TConfigDialogParts AwayDialog(TCorvelApp& app);
TConfigDialogParts TimerDialog(TCorvelApp& app);

class TConfigDialogs {
 public:
  static const std::vector<TConfigDialogEntry>& Entries();

  explicit TConfigDialogs(TCorvelApp& app);
  ~TConfigDialogs();
  TConfigDialogs(const TConfigDialogs&) = delete;
  TConfigDialogs& operator=(const TConfigDialogs&) = delete;

  // The group's window, built on first use; its caption is the menu item's text without its
  // accelerator and ellipsis. Null for an item that opens no settings window.
  TConfigForm* Form(const std::string& menuItem);
  // The window if it has been built, else null.
  TConfigForm* Built(const std::string& menuItem) const;
  // Opens it.
  bool Show(const std::string& menuItem);
  // A window was built (the widgets follow it).
  TSignal<TConfigForm&> OnCreated;

 private:
  TCorvelApp& app_;
  std::vector<std::unique_ptr<TConfigForm>> forms_;
};

// "ﾛｸﾞﾌｧｲﾙの設定(&L)..." -> "ﾛｸﾞﾌｧｲﾙの設定".
std::string MenuCaption(const std::string& menuText);

}  // namespace corvel
