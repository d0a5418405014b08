// The input window's row of twelve function-key buttons (`ButtonPanel`, `ExSpeedButton1` to
// `ExSpeedButton12`): each shows the caption, hint and colour of its slot in the bank shown, a
// click pushes the key, and its pop-up menu empties the slot or pushes the key of another bank
// (the banks whose modifier the desktop keeps for itself stay reachable this way).
#pragma once

#include <QMenu>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>

#include "input/FunctionKeys.h"
#include "platform/Signal.h"

namespace corvel {

class FunctionKeyBarWidget : public QWidget {
  Q_OBJECT

 public:
  // `guard` runs each action of the user (the loop's exception guard).
  FunctionKeyBarWidget(TFunctionKeys& keys, std::function<void(const std::function<void()>&)> guard,
                       QWidget* parent = nullptr);

  // The button of key 0 to 11; its accessible name is the whole caption, its text the part that
  // fits.
  QPushButton* Button(int key) { return buttons_[key]; }
  // The pop-up menu of a button, filled for that button; shown at `globalPos` unless null.
  QMenu* ButtonMenu(int key, const QPoint* globalPos = nullptr);
  // Shows the buttons as the model has them.
  void Refresh();

 private:
  TFunctionKeys& keys_;
  std::function<void(const std::function<void()>&)> guard_;
  std::array<QPushButton*, kKeysPerBank> buttons_{};
  QMenu* menu_;
  TScopedConnection changed_;
};

}  // namespace corvel
