// Places the four engines in a folder and writes every registry key and file their adapters
// read, with one ready connection target first in each engine's list.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "Sides.h"
#include "Targets.h"
#include "platform/Hive.h"
#include "platform/ProgramFolder.h"
#include "platform/SystemFolders.h"

namespace corvel::standin {
namespace {

constexpr char kTargetName[] = "NIFTY-Serve";
constexpr char kDialEntry[] =
    "(\x93\x64\x98\x62\x82\xf0\x82\xa9\x82\xaf\x82\xe9)";    // (電話をかける)
constexpr char kTelnetEntry[] = "(telnet\x90\xda\x91\xb1)";  // (telnet接続)

bool CopyProgram(const std::string& self, const std::string& to) {
  std::error_code ec;
  std::filesystem::copy_file(self, to, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    std::fprintf(stderr, "corvel-engine install: cannot write %s: %s\n", to.c_str(),
                 ec.message().c_str());
    return false;
  }
  chmod(to.c_str(), 0755);
  return true;
}

std::string TargetFile(const std::string& address, const std::string& id,
                       const std::string& password) {
  std::string text = "Host=" + address + "\r\n";
  if (!id.empty()) text += "UserID=" + id + "\r\n";
  if (!password.empty()) text += "Password=" + password + "\r\n";
  return text;
}

}  // namespace

int Install(const std::string& self, const std::vector<std::string>& args) {
  std::string dir, address = "127.0.0.1:8023", id, password;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    bool ok = true;
    if (a == "--host")
      ok = value(address);
    else if (a == "--id")
      ok = value(id);
    else if (a == "--password")
      ok = value(password);
    else if (dir.empty() && a.rfind("--", 0) != 0)
      dir = a;
    else
      ok = false;
    if (!ok) {
      std::fprintf(stderr, "corvel-engine install: bad argument %s\n", a.c_str());
      return 2;
    }
  }
  if (password == "-") std::getline(std::cin, password);  // kept off the command line
  TTarget check;
  if (dir.empty() || !ParseAddress(address, check)) {
    std::fprintf(stderr,
                 "usage: corvel-engine install DIR [--host ADDRESS:PORT] [--id ID] "
                 "[--password PASSWORD|-]\n");
    return 2;
  }
  if (!MakeFolders(dir)) {
    std::fprintf(stderr, "corvel-engine install: cannot make %s\n", dir.c_str());
    return 1;
  }
  dir = std::filesystem::canonical(dir).string();
  if (dir.find(' ') != std::string::npos)
    std::fprintf(stderr,
                 "corvel-engine install: warning: MopTerm's open command is cut at the "
                 "first blank, so %s will not be found\n",
                 dir.c_str());
  const std::string emterm = dir + "/EmTerm", hideterm = dir + "/HideTerm",
                    mopterm = dir + "/MopTerm", tessaro = dir + "/Tessaro";
  for (const std::string& f : {emterm + "/Macro", emterm + "/Script", hideterm, mopterm, tessaro})
    MakeFolders(f);
  if (!CopyProgram(self, emterm + "/Emterm.exe") ||
      !CopyProgram(self, hideterm + "/HideTerm.exe") ||
      !CopyProgram(self, mopterm + "/MopTerm.exe") || !CopyProgram(self, tessaro + "/Tessaro.exe"))
    return 1;
  const std::string target = TargetFile(address, id, password);
  const std::string windows = WindowsFolder();
  MakeFolders(windows);
  std::string ini =
      std::string("[HOST1]\r\nHostName=") + kTargetName + "\r\nAddress=" + address + "\r\n";
  if (!id.empty()) ini += "UserID=" + id + "\r\n";
  if (!password.empty()) ini += "Password=" + password + "\r\n";
  if (!WritePrivateFile(emterm + "/Script/" + kTargetName + ".Emt", target) ||
      !WritePrivateFile(tessaro + "/" + kTargetName + ".ap", target) ||
      !WritePrivateFile(windows + "/Mopterm.ini", ini)) {
    std::fprintf(stderr, "corvel-engine install: cannot write the connection targets\n");
    return 1;
  }

  // The hive is readable by its owner only, so the password may stand in it.
  THive hive(THive::DefaultPath());
  hive.BeginUpdate();
  const auto cu = THiveRoot::CurrentUser;
  hive.WriteString(cu, "Software\\Emsoft\\EmTerm\\Directory", "System", emterm);
  hive.WriteString(cu, "Software\\Emsoft\\EmTerm\\Directory", "Macro", emterm + "/Macro");
  hive.WriteString(cu, "Software\\Emsoft\\EmTerm\\Directory", "EmTerm", emterm + "/Script");
  hive.WriteString(cu, "Software\\Hidemaruo\\HideTerm95\\Config", "HomeDir", hideterm);
  const std::string hosts = "Software\\Hidemaruo\\HideTerm95\\Host\\";
  hive.CreateKey(cu, hosts + kDialEntry);
  hive.CreateKey(cu, hosts + kTelnetEntry);
  hive.WriteString(cu, hosts + kTargetName, "Host", address);
  // An earlier install's log-on goes when this one names none.
  if (!id.empty())
    hive.WriteString(cu, hosts + kTargetName, "UserID", id);
  else
    hive.DeleteValue(cu, hosts + kTargetName, "UserID");
  if (!password.empty())
    hive.WriteString(cu, hosts + kTargetName, "Password", password);
  else
    hive.DeleteValue(cu, hosts + kTargetName, "Password");
  hive.WriteString(THiveRoot::ClassesRoot, "MopTerm\\Shell\\Open\\Command", "",
                   mopterm + "/MopTerm.exe \"%1\"");
  hive.WriteString(cu, "Software\\Tav\\Tessaro\\Directory", "ExeName", tessaro + "/Tessaro.exe");
  if (!hive.EndUpdate()) {
    std::fprintf(stderr, "corvel-engine install: cannot write the registry %s\n",
                 hive.Path().c_str());
    return 1;
  }
  std::printf("installed the engines in %s (target %s at %s%s)\n", dir.c_str(), kTargetName,
              address.c_str(), id.empty() ? "" : (", logging on as " + id).c_str());
  return 0;
}

}  // namespace corvel::standin
