// The search window "検索": one text box; searching lists every record that holds the text in
// the result window (a single space lists them all).
#pragma once

#include <functional>
#include <string>

#include "data/PickEngine.h"
#include "data/ResultForm.h"
#include "platform/UiServices.h"

namespace corvel {

class TSearchForm {
 public:
  // `resultWindow` gives the result window, creating it on first use.
  TSearchForm(TPickData& ids, TUiServices& ui, std::function<TResultForm&()> resultWindow)
      : ids_(ids), ui_(ui), resultWindow_(std::move(resultWindow)) {}

  static std::string Caption();

  std::string SearchText;
  bool SearchEnabled() const { return !SearchText.empty(); }
  void SearchClick();
  bool Visible = true;

 private:
  TPickData& ids_;
  TUiServices& ui_;
  std::function<TResultForm&()> resultWindow_;
};

}  // namespace corvel
