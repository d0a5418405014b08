#include "app/CheckParam.h"

namespace corvel {
namespace {
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}
}  // namespace

TCommandLine::TCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) args_.emplace_back(argv[i]);
}

bool TCommandLine::SwitchPresent(std::string_view name) const {
  for (auto& a : args_)
    if (EqualsNoCase(a, name)) return true;
  return false;
}

std::string TCommandLine::SwitchValue(std::string_view name) const {
  for (auto& a : args_)
    if (a.size() > name.size() && EqualsNoCase(std::string_view(a).substr(0, name.size()), name) &&
        a[name.size()] == '=')
      return a.substr(name.size() + 1);
  return {};
}

}  // namespace corvel
