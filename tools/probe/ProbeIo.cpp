#include "ProbeIo.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/Codec.h"
#include "platform/ConsoleText.h"

namespace corvel::probe {

std::optional<std::string> TProbeArgs::Option(std::string_view name) const {
  for (auto& [n, v] : options)
    if (n == name) return v;
  return std::nullopt;
}

TProbeArgs ParseArgs(int argc, char** argv) {
  TProbeArgs args;
  if (argc > 1) args.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--utf8") {
      args.utf8 = true;
    } else if (a.rfind("--", 0) == 0 && a.size() > 2) {
      std::string name = a.substr(2), value;
      if (auto eq = name.find('='); eq != std::string::npos) {
        value = name.substr(eq + 1);
        name.resize(eq);
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        args.errors.push_back("option --" + name + " needs a value");
        continue;
      }
      if (name == "channel") {
        char* end = nullptr;
        errno = 0;
        long n = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || errno == ERANGE || n < INT_MIN || n > INT_MAX)
          args.errors.push_back("bad --channel " + value);
        else
          args.channel = static_cast<int>(n);
      } else {
        args.options.emplace_back(name, value);
      }
    } else {
      args.positional.push_back(a);
    }
  }
  return args;
}

bool LineOptionsOnly(const TProbeArgs& args) {
  std::string error;
  if (!args.options.empty())
    error = "unknown option --" + args.options.front().first;
  else if (!args.positional.empty())
    error = "unexpected argument " + args.positional.front();
  if (error.empty()) return true;
  std::fprintf(stderr, "corvel-probe %s: %s\n", args.command.c_str(), error.c_str());
  return false;
}

std::optional<std::string> ReadLine(const TProbeArgs& args, std::FILE* in) {
  return ReadConsoleLine(in, args.utf8);
}


std::string Field(const TProbeArgs& args, std::string_view text) {
  return ConsoleField(text, args.utf8);
}

void WriteRow(const std::vector<std::string>& fields, std::FILE* out) {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) std::fputc('\t', out);
    std::fwrite(fields[i].data(), 1, fields[i].size(), out);
  }
  std::fputc('\n', out);
}

}  // namespace corvel::probe
