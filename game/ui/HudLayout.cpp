#include "game/ui/HudLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/Tween/WindowTween.h"

void HudLayout::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v("_categoryButtons", _categoryButtons);
  for (Panel& p : _panels) {
    v("rect", p.rect);
    v("tween", p.tween);
    v("buttons", p.buttons);
    v("cell", p.cell);
    v("maxColumns", p.maxColumns);
  }
  v("_cornerCluster", _cornerCluster);
  v("_steeringWindow", _steeringWindow);
  v("_joystick", _joystick);
  v("_margin", _margin);
  v("_gap", _gap);
}

void HudLayout::Start() { Update(); }

void HudLayout::Update() {
  auto* own = gameObject().GetComponent<engine::RectTransform>();
  if (!own) return;
  const engine::Vec2 size = own->Rect().Size();
  if (size != _arranged) Arrange(size);
  // The window grows from nothing when it opens and shrinks back when it closes: the
  // cluster gives way at once and comes back when the window has gone.
  const engine::RectTransform* window = _steeringWindow.Get();
  const bool steering = window && window->gameObject().ActiveInHierarchy() && window->transform().LocalScale().x > 1e-3f;
  if (steering != _steering) {
    _steering = steering;
    if (_cornerCluster) _cornerCluster->gameObject().SetActive(!steering);
  }
  PlaceJoystick();
  PlaceSteeringWindow();
}

float HudLayout::OpenPanelLift(float from) const {
  float lift = 0.0f;
  for (const Panel& panel : _panels)
    if (const engine::RectTransform* rect = panel.rect.Get();
        rect && rect->gameObject().ActiveInHierarchy() && rect->sizeDelta.y > 1.0f &&
        _margin + rect->sizeDelta.x + _gap > from)
      lift = std::max(lift, rect->sizeDelta.y + _gap);
  return lift;
}

void HudLayout::PlaceSteeringWindow() {
  engine::RectTransform* window = _steeringWindow.Get();
  if (!window) return;
  window->anchorMin = window->anchorMax = window->pivot = engine::Vec2{1.0f, 0.0f};
  // Beside the bar the corner is free; above it the window stays clear of an open panel
  // while there is room for it under the top edge.
  float y = _margin;
  if (_raised) {
    y = _joystickBottom + OpenPanelLift(_arranged.x - _margin - window->sizeDelta.x);
    if (y + window->sizeDelta.y > _arranged.y - _margin) y = _joystickBottom;
  }
  window->anchoredPosition = {-_margin, y};
}

void HudLayout::PlaceJoystick() {
  engine::RectTransform* stick = _joystick.Get();
  if (!stick) return;
  // Above the open panel while there is room for it below the top edge; otherwise it waits
  // under the panel, just above the bar.
  float y = _joystickBottom + OpenPanelLift();
  if (y + stick->sizeDelta.y > _arranged.y - _margin) y = _joystickBottom;
  stick->anchoredPosition = {_margin, y};
}

int HudLayout::ColumnsFor(const Panel& panel, float width) const {
  const int count = std::max(static_cast<int>(panel.buttons.size()), 1);
  const int fit = static_cast<int>(std::floor((width - _gap) / (panel.cell.x + _gap)));
  const int most = panel.maxColumns > 0 ? std::min(count, panel.maxColumns) : count;
  return std::clamp(fit, 1, most);
}

void HudLayout::Arrange(const engine::Vec2& size) {
  _arranged = size;
  const engine::Vec2 cluster = _cornerCluster ? _cornerCluster->sizeDelta : engine::Vec2{0.0f};
  const float fullWidth = size.x - 2.0f * _margin;
  const float besideWidth = fullWidth - cluster.x - _gap;

  // The category buttons from the left, in one row beside the cluster when they fit there;
  // otherwise the cluster moves up and the buttons wrap into rows across the full width.
  float barWidth = 0.0f;
  for (auto& button : _categoryButtons)
    if (button) barWidth += button->sizeDelta.x + (barWidth > 0.0f ? _gap : 0.0f);
  _raised = size.y > size.x || barWidth > besideWidth;
  // Beside the cluster each panel must show at least its full rows of up to three.
  for (const Panel& panel : _panels) {
    const int wanted = std::min(3, std::max(static_cast<int>(panel.buttons.size()), 1));
    if (ColumnsFor(panel, besideWidth) < wanted) _raised = true;
  }
  const float panelWidth = _raised ? fullWidth : besideWidth;

  std::vector<std::vector<engine::RectTransform*>> barRows(1);
  float x = 0.0f;
  for (auto& ref : _categoryButtons) {
    engine::RectTransform* button = ref.Get();
    if (!button) continue;
    if (x > 0.0f && x + button->sizeDelta.x > panelWidth) {
      barRows.emplace_back();
      x = 0.0f;
    }
    barRows.back().push_back(button);
    x += button->sizeDelta.x + _gap;
  }
  float y = _margin, barHeight = 0.0f;
  // The first buttons on the top row, read like the panels: rows are placed from the bottom up.
  for (auto row = barRows.rbegin(); row != barRows.rend(); ++row) {
    float rowX = _margin, rowHeight = 0.0f;
    for (engine::RectTransform* button : *row) {
      button->anchorMin = button->anchorMax = button->pivot = engine::Vec2{0.0f};
      button->anchoredPosition = {rowX, y};
      rowX += button->sizeDelta.x + _gap;
      rowHeight = std::max(rowHeight, button->sizeDelta.y);
    }
    if (rowHeight > 0.0f) {
      y += rowHeight + _gap;
      barHeight = y - _gap - _margin;
    }
  }

  // Panels open just above the bar, as grids that fit the width.
  const float panelBottom = _margin + barHeight + _gap;
  _joystickBottom = panelBottom;
  if (engine::RectTransform* stick = _joystick.Get()) {
    stick->anchorMin = stick->anchorMax = stick->pivot = engine::Vec2{0.0f};
    PlaceJoystick();
  }
  float tallest = 0.0f;
  for (Panel& panel : _panels) {
    if (!panel.rect) continue;
    const int count = static_cast<int>(panel.buttons.size());
    const int columns = ColumnsFor(panel, panelWidth);
    const int rows = std::max(1, (count + columns - 1) / columns);
    const engine::Vec2 panelSize{_gap + static_cast<float>(columns) * (panel.cell.x + _gap),
                                 _gap + static_cast<float>(rows) * (panel.cell.y + _gap)};
    panel.rect->anchorMin = panel.rect->anchorMax = panel.rect->pivot = engine::Vec2{0.0f};
    for (int i = 0; i < count; ++i) {
      engine::RectTransform* b = panel.buttons[static_cast<size_t>(i)].Get();
      if (!b) continue;
      // Centred on their cells, counted from the panel's bottom-left corner, first row on top.
      b->anchorMin = b->anchorMax = engine::Vec2{0.0f};
      b->pivot = engine::Vec2{0.5f};
      const int column = i % columns, row = rows - 1 - i / columns;
      b->anchoredPosition = {_gap + static_cast<float>(column) * (panel.cell.x + _gap) + panel.cell.x * 0.5f,
                             _gap + static_cast<float>(row) * (panel.cell.y + _gap) + panel.cell.y * 0.5f};
    }
    tallest = std::max(tallest, panelSize.y);
    panel.rect->anchoredPosition = {_margin, panelBottom};
    // Closed, the window is a flat strip on the bar's top edge.
    if (Orvane::Tween::WindowTween* tween = panel.tween.Get())
      tween->SetSizes({panelSize.x, 0.0f}, panelSize);
    else
      panel.rect->sizeDelta = panelSize;
  }

  if (_cornerCluster) {
    _cornerCluster->anchorMin = _cornerCluster->anchorMax = _cornerCluster->pivot = engine::Vec2{1.0f, 0.0f};
    _cornerCluster->anchoredPosition = {-_margin, _raised ? panelBottom + tallest + _gap : _margin};
  }

  PlaceSteeringWindow();
}
