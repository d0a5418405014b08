#include "data/SearchForm.h"

#include "data/DataFormTexts.h"
#include "log/Trace.h"

namespace corvel {

std::string TSearchForm::Caption() {
  return formtext::kSearchCaption;
}

void TSearchForm::SearchClick() {
  TTraceScope trace('C', "TSearchForm", "SearchClick");
  if (!SearchEnabled()) return;
  Tracer().TraceValue('C', SearchText);
  TResultForm& result = resultWindow_();
  result.BeginSearch();
  ids_.FindNextData("");
  while (ids_.FindNextData(SearchText)) {
    result.AddCurrentRecord();
    ui_.ProcessMessages();
  }
  result.Visible = true;  // shown with the rows and the status the end announces
  result.EndSearch();
  Visible = false;
}

}  // namespace corvel
