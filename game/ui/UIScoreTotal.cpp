/*
 * Keeps two numbers, the total and the shown value, and lets the second chase the first. AddScore
 * and SetScore change only the total; the routine started in OnEnable calls CountStep at
 * intervals, which moves the shown value and rewrites the text and its shadow through RefreshText.
 * AddScore also rewinds _popAge, which makes Update scale the pop target until the pop is over.
 * The texts are rebuilt in Awake and then only when the shown value or the language changes.
 */
#include "game/ui/UIScoreTotal.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Event.h"
#include "engine/base/RunStats.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/Audio/AudioController.h"
#include "game/framework/Localisation/Language.h"
#include "game/framework/Localisation/LocalisationController.h"
#include "game/framework/Localisation/TextTable.h"

namespace {

/// The counter's text in the tables, "{0}" standing for the number.
constexpr const char* ScoreKey = "ScoreTotal";

/// Scale of a pop `t` of the way through: up at once, then back to 1 with a small dip.
float PopCurve(float peak, float t) {
  // At t = 0 the cosine and settle are both 1, so the curve starts at the peak itself. With a peak
  // of 1.18, t = 0.5 gives 1 + 0.18 * 0.25 * cos(2), about 0.98, which is the dip.
  if (t >= 1.0f) return 1.0f;
  const float settle = 1.0f - t;
  return 1.0f + (peak - 1.0f) * settle * settle * std::cos(t * 4.0f);
}

}  // namespace

void UIScoreTotal::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("_text", _text);
  v("_shadow", _shadow);
  v("_delayBeforeCount", _delayBeforeCount);
  v("_scoreStep", _scoreStep);
  v("_canvas", _canvas);
  v("_scoreMoveEndPos", _scoreMoveEndPos);
  v("_popTarget", _popTarget);
  v("_popScale", _popScale);
  v("_popSeconds", _popSeconds);
  v("_totalScore", _totalScore);
  v("_countScore", _countScore);
}

void UIScoreTotal::Awake() {
  _instance = this;
  if (!_text) _text = gameObject().GetComponent<engine::Text>();
  if (!_canvas) _canvas = gameObject().GetComponentInParent<engine::Canvas>();
  SetScore(_totalScore);
  RefreshText();
}

void UIScoreTotal::OnEnable() {
  // Counting runs from here for as long as the counter is on.
  StartCoroutine(Count());
  engine::Ref<UIScoreTotal> self(this);
  *_languageChanged = Orvane::Localisation::LocalisationController::onLanguageChangedE.Subscribe([self] {
    // CountStep redraws only on a changed value, so a counter at rest would keep the old language
    // without this.
    if (self) self->RefreshText();
  });
}

void UIScoreTotal::OnDisable() { _languageChanged->Reset(); }

void UIScoreTotal::OnDestroy() {
  _languageChanged->Reset();
  // Another counter may have registered itself since; its registration is left alone.
  if (_instance == this) _instance.Reset();
}

// The shown value is not touched here, so the text keeps its old number until the next counting
// step.
void UIScoreTotal::SetScore(int score) {
  _totalScore = score;
  engine::RunStats::Set("score", static_cast<double>(_totalScore));
}

void UIScoreTotal::AddScore(int points) {
  SetScore(_totalScore + points);
  _popAge = 0.0f;
  // Through the interface audio, whose pitch spread leaves the game's random sequence alone.
  if (auto* audio = Orvane::Audio::AudioController::controller.Get(); audio && _arriveSound)
    audio->PlaySound(_arriveSound, 2, 0.7f, false);
}

engine::Vec3 UIScoreTotal::ScoreMoveEndPos() const {
  const engine::RectTransform* target = _scoreMoveEndPos.Get();
  if (!target) target = gameObject().GetComponent<engine::RectTransform>();
  if (!target) return engine::Vec3{0.0f};
  const engine::Vec2 p = engine::TransformPoint2D(target->LocalToScreen(), engine::Vec2{0.0f});
  return {p.x, p.y, 0.0f};
}

std::string UIScoreTotal::ScoreText() const {
  using namespace Orvane::Localisation;
  const LocalisationController* localisation = LocalisationController::controller.Get();
  const Language language = localisation ? localisation->currentLanguage : Language::English;
  // Small totals read as plain digits; from 1000 on the shown value is grouped.
  const std::string number =
      _totalScore < 1000 ? std::to_string(_countScore) : GroupedNumber(_countScore, language);
  std::string text = TextTable::Get(ScoreKey);
  const size_t at = text.find("{0}");
  // A table text without the placeholder still shows the number, after a space.
  if (at == std::string::npos) return text + " " + number;
  return text.replace(at, 3, number);
}

// With a step of 2, a total of 5 is reached from 0 as 2, 4, 5; a lowered total is counted down the
// same way. A step of zero or less is taken as 1, so the value cannot stall short of the total.
void UIScoreTotal::CountStep() {
  const int step = std::max(_scoreStep, 1);
  if (_countScore < _totalScore) {
    _countScore = std::min(_countScore + step, _totalScore);
    RefreshText();
  } else if (_countScore > _totalScore) {
    _countScore = std::max(_countScore - step, _totalScore);
    RefreshText();
  }
  engine::RunStats::Set("score_shown", static_cast<double>(_countScore));
}

engine::Routine UIScoreTotal::Count() {
  for (;;) {
    co_await engine::WaitSeconds(_delayBeforeCount);
    CountStep();
  }
}

void UIScoreTotal::RefreshText() {
  const std::string text = ScoreText();
  if (engine::Text* t = _text.Get()) t->text = text;
  if (engine::Text* s = _shadow.Get()) s->text = text;
}

void UIScoreTotal::Update() {
  // _popAge starts out huge, so nothing is scaled until points arrive. On a pop's last frame t is
  // capped at 1, which leaves the scale at exactly 1.
  if (_popAge >= _popSeconds) return;
  // Real time: the pop keeps its pace in slow motion.
  _popAge += engine::Time::UnscaledDeltaTime();
  const float t = _popSeconds > 0.0f ? std::min(_popAge / _popSeconds, 1.0f) : 1.0f;
  engine::RectTransform* rect = _popTarget.Get();
  if (!rect) rect = gameObject().GetComponent<engine::RectTransform>();
  if (rect) rect->transform().SetLocalScale(engine::Vec3{PopCurve(_popScale, t)});
}
