#include "app/ConfigDialogs.h"

#include "app/CorvelApp.h"

namespace corvel {

const std::vector<TConfigDialogEntry>& TConfigDialogs::Entries() {
  static const std::vector<TConfigDialogEntry> entries = {
      {"ConfigFolder", &FolderDialog},
      {"ConfigSimple", &SimpleDialog},
      {"ConfigLog", &LogDialog},
      {"ConfigFont", &FontDialog},
      {"ConfigView", &ViewDialog},
      {"ConfigEffect", &EffectDialog},
      // General, keys, away mode, periodic sends.
      {"ConfigGeneral", &GeneralDialog},
      {"ConfigKey", &KeyDialog},
      {"ConfigAway", &AwayDialog},
      {"ConfigTimer", &TimerDialog},
  };
  return entries;
}

std::string MenuCaption(const std::string& menuText) {
  std::string caption = menuText;
  if (caption.ends_with("...")) caption.resize(caption.size() - 3);
  // "(&X)" at the end.
  if (caption.size() >= 4 && caption.ends_with(")") && caption[caption.size() - 4] == '(' &&
      caption[caption.size() - 3] == '&')
    caption.resize(caption.size() - 4);
  return caption;
}

TConfigDialogs::TConfigDialogs(TCorvelApp& app) : app_(app), forms_(Entries().size()) {}

TConfigDialogs::~TConfigDialogs() = default;

TConfigForm* TConfigDialogs::Form(const std::string& menuItem) {
  const auto& entries = Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (menuItem != entries[i].menuItem) continue;
    if (!forms_[i]) {
      const TMenuItem* item = app_.Main().Menu().Find(menuItem);
      TConfigDialogParts parts = entries[i].build(app_);
      forms_[i] = std::make_unique<TConfigForm>(MenuCaption(item ? item->caption : menuItem),
                                                std::move(parts.pages), app_.Ui(),
                                                std::move(parts.applied));
      OnCreated(*forms_[i]);
    }
    return forms_[i].get();
  }
  return nullptr;
}

TConfigForm* TConfigDialogs::Built(const std::string& menuItem) const {
  const auto& entries = Entries();
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (menuItem == entries[i].menuItem) return forms_[i].get();
  return nullptr;
}

bool TConfigDialogs::Show(const std::string& menuItem) {
  TConfigForm* form = Form(menuItem);
  if (!form) return false;
  form->Show();
  return true;
}

}  // namespace corvel
