// Keeps the one multi-address window, created on first use.
#pragma once

#include <memory>
#include <string>

#include "pages/MultiPage.h"
#include "views/MainFormLinks.h"

namespace corvel {

class TMultiPageManager : public IMultiPageList {
 public:
  TMultiPageManager(TRegSettings& settings, IPageQueue& queue, IPageInput& input)
      : settings_(settings), queue_(queue), input_(input) {}

  void AddDestList(const std::string& job, const std::string& id,
                   const std::string& handle) override {
    Form().AddDestList(job, id, handle);
  }
  TMultiPageForm& Form() {
    if (!form_) {
      form_ = std::make_unique<TMultiPageForm>(settings_, queue_, input_);
      OnFormCreated(*form_);
    }
    return *form_;
  }
  bool Exists() const { return form_ != nullptr; }
  // The window was created (on first use); it lives as long as the manager.
  TSignal<TMultiPageForm&> OnFormCreated;

 private:
  TRegSettings& settings_;
  IPageQueue& queue_;
  IPageInput& input_;
  std::unique_ptr<TMultiPageForm> form_;
};

}  // namespace corvel
