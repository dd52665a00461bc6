#include "game/traffic/Car.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/core/ShakeManager.h"
#include "game/framework/Statistics/StatisticsController.h"

void Car::Fields(engine::FieldVisitor& v) {
  WeaponBase::Fields(v);
  v("_shakeAmount", _shakeAmount);
  v("_hp", _hp);
  v("_rb", _rb);
  v("_originalHp", _originalHp);
  v("_carImpacted", _carImpacted);
}

void Car::Awake() {
  _rb = gameObject().GetComponent<engine::Rigidbody>();
  _carImpacted = false;
  _originalHp = _hp;
}

void Car::Initialise() {
  _carImpacted = false;
  _hp = _originalHp;
}

void Car::Impact(float damage) {
  CarImpacted();
  _hp -= damage;
  if (_hp <= 0.0f) Destroy();
}

void Car::CarImpacted() { _carImpacted = true; }

void Car::Destroy() {
  using Orvane::Statistics::StatisticsController;
  StatisticsController::SetCarsSmashed(StatisticsController::CarsSmashed() + 1);
  ShakeManager::_shakeIntensity += _shakeAmount;
  Recycle();
}
