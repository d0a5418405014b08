// "ﾌｫﾙﾀﾞの設定": the folders the program reads from and writes into besides the program folder.
#include "app/ConfigDialogs.h"
#include "app/CorvelApp.h"

namespace corvel {

TConfigDialogParts FolderDialog(TCorvelApp& app) {
  TInputSettings& input = app.Input().Settings();
  TTerminalForm& terminal = app.Terminal();
  TConfigPage page{"\x83\x74\x83\x48\x83\x8b\x83\x5f", {}};  // フォルダ
  // An empty upload folder reads as the program folder.
  page.fields.push_back(TextField(
      "Etc", "UploadFolder",
      "\x83\x41\x83\x62\x83\x76\x83\x8d\x81\x5b\x83\x68\x82\xb7\x82\xe9\x83\x74\x83\x40\x83\x43\x83"
      "\x8b\x82\xcc\x83\x74\x83\x48\x83\x8b\x83\x5f(&U)",  // アップロードするファイルのフォルダ(&U)
      input.uploadFolder, app.Folder().Path(), TConfigKind::Folder));
  page.fields.push_back(AccessorField<std::string>(
      "Etc", "InternetShortCutDir",
      "\x83\x43\x83\x93\x83\x5e\x81\x5b\x83\x6c\x83\x62\x83\x67\x83\x56\x83\x87\x81\x5b\x83\x67\x83"
      "\x4a\x83\x62\x83\x67\x82\xcc\x83\x74\x83\x48\x83\x8b\x83\x5f\x81\x69\x8b\xf3\x97\x93\x82\xcd"
      "\x83\x66\x83\x58\x83\x4e\x83\x67\x83\x62\x83\x76\x81\x6a(&I)",  // インターネットショートカットのフォルダ（空欄はデスクトップ）(&I)
      TConfigKind::Folder, "", [&terminal] { return terminal.InternetShortCutDir(); },
      [&terminal](const std::string& dir) { terminal.SetInternetShortCutDir(dir); }));
  return {{std::move(page)}, {}};
}

}  // namespace corvel
