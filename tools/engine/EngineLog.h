// The stand-in's own log: "<program>.log" beside its executable, and standard error. Never
// given a password.
#pragma once

#include <string>
#include <string_view>

namespace corvel::standin {

class TEngineLog {
 public:
  TEngineLog(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}
  void Write(std::string_view text);
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  std::string path_;
};

}  // namespace corvel::standin
