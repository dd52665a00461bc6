/*
 * Sums batches of points until the timer runs out undisturbed, then sends the sum off as one label
 * and removes the object. `AddScore` feeds the sum and restarts the timer, whose end runs
 * `Release`. `_released` closes the spot to further points from then on.
 */
#include "game/ui/UIScoreHotSpot.h"

#include "engine/base/RunStats.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/core/CameraInstance.h"
#include "game/ui/UIScorePoint.h"
#include "game/ui/UIScoreTotal.h"

void UIScoreHotSpot::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_scorePointTemplate", _scorePointTemplate);
  v("_hotspotTime", _hotspotTime);
  v("_score", _score);
}

void UIScoreHotSpot::AddScore(int points, std::function<void()> callback) {
  if (_released) return;
  _onCreateScore = std::move(callback);
  _score += points;
  // Without this the older timer would still fire: batches at 0 s and 2 s release at 5 s, not at 3
  // s.
  CancelInvoke();
  Invoke([this] { Release(); }, _hotspotTime);
}

void UIScoreHotSpot::Release() {
  if (_released) return;
  _released = true;
  UIScoreTotal* total = UIScoreTotal::Instance();
  const engine::GameObject* labelTemplate = _scorePointTemplate.Get();
  if (total && labelTemplate) {
    // On the counter's canvas, or beside the counter when it has none.
    engine::Transform* parent = total->Canvas() ? &total->Canvas()->transform() : total->transform().Parent();
    engine::GameObject& label = scene()->Instantiate(*labelTemplate, parent);
    if (auto* point = label.GetComponent<UIScorePoint>()) {
      point->SetScoreGained(_score);
      // The label arrives later, when the counter may be gone, so its callback tests a `Ref`.
      engine::Ref<UIScoreTotal> counter(total);
      point->Setup(transform().Position(), total->ScoreMoveEndPos(),
                   [counter](int points) {
                     if (counter) counter->AddScore(points);
                   },
                   total->Canvas(), true, CameraInstance::Instance());
    }
    engine::RunStats::Add("score_labels", 1.0);
  }
  // Called even when no label was made, so the manager still drops its entry.
  if (_onCreateScore) _onCreateScore();
  // Its label carries the points from here; a spot left behind would only pile up.
  scene()->Destroy(gameObject());
}
