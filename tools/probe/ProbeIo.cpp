#include "ProbeIo.h"

#include <cstdlib>

#include "platform/Codec.h"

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
        long n = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0') args.errors.push_back("bad --channel " + value);
        else args.channel = static_cast<int>(n);
      } else {
        args.options.emplace_back(name, value);
      }
    } else {
      args.positional.push_back(a);
    }
  }
  return args;
}

std::optional<std::string> ReadLine(const TProbeArgs& args, std::FILE* in) {
  std::string line;
  int c;
  bool any = false;
  while ((c = std::fgetc(in)) != EOF) {
    any = true;
    if (c == '\n') break;
    line += static_cast<char>(c);
  }
  if (!any) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return args.utf8 ? Utf8ToSjis(line) : line;
}

namespace {
void AppendEscaped(std::string& out, unsigned char c) {
  static const char hex[] = "0123456789ABCDEF";
  out += "\\x";
  out += hex[c >> 4];
  out += hex[c & 15];
}
bool MustEscape(unsigned char c) { return c == '\t' || c == '\r' || c == '\n' || c == 0; }
}  // namespace

std::string Field(const TProbeArgs& args, std::string_view text) {
  std::string out;
  if (!args.utf8) {
    for (unsigned char c : text) {
      if (MustEscape(c)) AppendEscaped(out, c);
      else out += static_cast<char>(c);
    }
    return out;
  }
  // Convert piece by piece so that each byte that cannot be converted is escaped on its own.
  std::string mask;
  size_t start = 0;
  auto flush = [&](size_t end) {
    if (end > start) out += SjisToUtf8(text.substr(start, end - start));
  };
  SjisToUtf8Checked(text, &mask);
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = text[i];
    bool bad = mask[i] != 0;
    if (bad || MustEscape(c)) {
      flush(i);
      AppendEscaped(out, c);
      start = i + 1;
    } else if (IsLeadByte(c) && i + 1 < text.size()) {
      ++i;  // the pair converts as one character
    }
  }
  flush(text.size());
  return out;
}

void WriteRow(const std::vector<std::string>& fields, std::FILE* out) {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) std::fputc('\t', out);
    std::fwrite(fields[i].data(), 1, fields[i].size(), out);
  }
  std::fputc('\n', out);
}

}  // namespace corvel::probe
