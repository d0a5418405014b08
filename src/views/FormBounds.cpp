#include "views/FormBounds.h"

namespace corvel {

TFormBounds KeepOnScreen(TFormBounds b, TScreenSize screen) {
  if (b.Left + b.Width < 0) b.Left = 0;
  if (b.Top + b.Height < 0) b.Top = 0;
  if (b.Left > screen.Width) b.Left = screen.Width - b.Width;
  if (b.Top > screen.Height) b.Top = screen.Height - b.Height;
  return b;
}

}  // namespace corvel
