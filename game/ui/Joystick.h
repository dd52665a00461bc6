#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class RectTransform;
}

/// The stick of whatever the player steers. Every steerable reads the class-wide `movePos`
/// as its wanted velocity, world units per second, x to the right and y up; released, it is
/// zero. Full deflection in any direction is `_moveRange` long (a Goju walks while x is not
/// 0, a saucer flies at it, a tripod steps x / 100 a frame).
///
/// Three things push it, added together and held to full deflection: the ring on the HUD
/// (a press on it by mouse or finger, then a drag; shown only while the steering window is
/// open), the arrow keys (and a pad's d-pad), and a game controller's left stick.
///
/// It also carries the other controls to the menu's current steerable while steering: the
/// keys "a" and "b" and a pad's A and B press its A and B (B while held), a pad's X or Back
/// removes it like the window's remove button. Steerables do not read those keys themselves,
/// so each press reaches the steerable once.
///
/// Sits on the HUD; without a weapon menu in the scene (a bare test scene) it is always live.
class Joystick : public engine::Behaviour {
 public:
  /// The stick's deflection as a wanted velocity, world units per second.
  static inline engine::Vec2 movePos{0.0f};
  /// Full deflection's length, world units per second: a push of 40 % passes the saucer's
  /// and aircraft's ±4 thresholds, and a full push walks a tripod 0.1 a frame.
  static constexpr float MoveRange = 10.0f;

  // Set on the scene object.
  float _moveRange = MoveRange;
  /// Pad stick readings shorter than this count as centred (worn sticks drift); beyond it
  /// the stick's travel is spread over the whole range again.
  float _deadZone = 0.15f;
  /// Full deflection is reached this share of the ring's radius away from its centre.
  float _reach = 0.75f;
  /// The ring: shown while steering; a press on it takes the stick. Its centre is the rest.
  engine::Ref<engine::RectTransform> _base;
  /// The knob inside the ring, centred on it; it follows the deflection.
  engine::Ref<engine::RectTransform> _knob;

  /// The current deflection, up to 1 long.
  engine::Vec2 Deflection() const { return _deflection; }
  /// True while a mouse press or a finger holds the ring.
  bool Held() const { return _holder != Holder::None; }
  /// True while the steering window is open (or there is no weapon menu).
  static bool Steering();

  /// The arrow keys and the pad's d-pad as a deflection: each axis -1, 0 or 1, a diagonal
  /// held to length 1.
  static engine::Vec2 KeyDeflection();
  /// The pad's left stick with the dead zone taken out, up to 1 long.
  static engine::Vec2 PadDeflection(const engine::Vec2& stick, float deadZone);

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class Holder { None, Mouse, Finger };

  /// Takes a press that lands on the ring, follows the holder and lets go when it does.
  engine::Vec2 PointerDeflection();
  /// True when a press at `screen` lands on the ring and nothing drawn over it.
  bool TakesPress(const engine::Vec2& screen) const;
  /// Where `screen` lies from the ring's centre, in ring radii; false off the ring's plane.
  bool FromCentre(const engine::Vec2& screen, engine::Vec2& radii) const;
  void Show(bool shown);
  void Release();
  void SendButtons();

  Holder _holder = Holder::None;
  int _finger = 0;
  bool _shown = true;
  engine::Vec2 _deflection{0.0f};
};
