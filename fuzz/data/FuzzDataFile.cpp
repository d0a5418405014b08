// The data-file reader and the store that loads it: arbitrary bytes as Corvel.dat, then the
// save at exit, which must write back every record that was read.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "data/DataFile.h"
#include "data/PickEngine.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace {
std::string Folder() {
  static std::string path = [] {
    char tmpl[] = "/tmp/fuzz-datafile-XXXXXX";
    return std::string(mkdtemp(tmpl));
  }();
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  corvel::TDataFileReader reader(bytes);
  corvel::TDataRecord record;
  while (reader.Next(record) == corvel::TDataFileReader::TStatus::Record) {
  }
  std::string dat = Folder() + "/Corvel.dat";
  std::ofstream(dat, std::ios::binary | std::ios::trunc) << bytes;
  corvel::TProgramFolder folder(Folder());
  corvel::TScriptedUiServices ui;
  corvel::FakeEventLoop loop;
  {
    corvel::TPickData store(folder, ui, loop);
    store.FindNextData("");
    while (store.FindNextData(" ")) {
      store.GetHandle();
      store.GetAlias();
      store.GetGroup();
      store.GetRegistDate();
      store.GetUpdateDate();
    }
  }
  for (const char* name : {"/Corvel.dat", "/Corvel.bak", "/Corvel.dat.bad", "/CorvelGP.dat"})
    unlink((Folder() + name).c_str());
  return 0;
}
