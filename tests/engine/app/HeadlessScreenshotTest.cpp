// A headless run that keeps a screenshot simulates every frame but draws only the last.
#include <memory>
#include <vector>

#include "engine/app/HeadlessHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/EngineTestFixture.h"

namespace {

/// Counts the frames handed to it and how many interface batches each carried.
class CountingBackend final : public engine::RenderBackend {
 public:
  // Owned by the test, not by the backend: the render module takes ownership of the backend, while
  // the test still needs to read the counts.
  std::vector<size_t>* overlays;
  explicit CountingBackend(std::vector<size_t>* o) : overlays(o) {}
  void OutputSize(int& w, int& h) const override { w = 64, h = 36; }
  // One entry per drawn frame, with 0 for a frame without an interface, so the size of the vector
  // is the number of frames drawn.
  void Draw(const engine::FrameDraw& frame) override { overlays->push_back(frame.overlay ? frame.overlay->size() : 0); }
  bool CaptureRgb(std::vector<std::uint8_t>&, int&, int&) override { return false; }
  void InternalSize(int& w, int& h) const override { w = 64, h = 36; }
  int DrawCalls() const override { return 0; }
};

/// Puts one quad on the interface every frame, as a canvas does.
class OverlayPainter : public engine::Behaviour {
 public:
  // Runs on simulated frames whether or not they are drawn, which is what could make the interface
  // of undrawn frames pile up.
  void LateUpdate() override {
    const engine::OverlayVertex corners[4] = {};
    engine::Overlay::AddQuad(nullptr, corners);
  }
};

class HeadlessScreenshotTest : public EngineTest {
 protected:
  // The backend and the writer point at local variables of a test body that has already returned,
  // so both are removed before the base class clears the world.
  void TearDown() override {
    engine::RenderModule::Get().SetBackend(nullptr);
    engine::HeadlessHost::SetScreenshotWriter(nullptr);
    EngineTest::TearDown();
  }
};

TEST_F(HeadlessScreenshotTest, OnlyTheLastFrameIsDrawnWithItsInterface) {
  std::vector<size_t> overlays;
  engine::RenderModule::Get().SetBackend(std::make_unique<CountingBackend>(&overlays));
  World().CreateObject("Camera").AddComponent<engine::Camera>();
  World().CreateObject("Canvas").AddComponent<OverlayPainter>();
  int shots = 0;
  size_t drawnBeforeShot = 0;
  // Stands in for writing a file, so the path given below is never created. The number of drawn
  // frames is noted at the moment of the shot, which proves that the frame was drawn before the
  // writer was called and not after. Returning true reports success, and Run then answers 0.
  engine::HeadlessHost::SetScreenshotWriter([&](const std::string&, std::string&) {
    ++shots;
    drawnBeforeShot = overlays.size();
    return true;
  });
  engine::RunOptions options;
  options.headless = true;
  options.frames = 30;
  options.screenshotPath = "unused.png";
  EXPECT_EQ(engine::HeadlessHost::Run(options), 0);
  EXPECT_EQ(shots, 1);
  // Stops the test on a wrong count, as the next line reads the first entry.
  ASSERT_EQ(drawnBeforeShot, 1u) << "30 frames simulated, one drawn";
  EXPECT_EQ(overlays[0], 1u) << "the last frame's interface, neither lost nor piled up";
  EXPECT_FALSE(engine::RenderModule::Get().DrawOnRequest()) << "later runs draw every frame again";
}

TEST_F(HeadlessScreenshotTest, WithoutAScreenshotEveryFrameIsDrawn) {
  std::vector<size_t> overlays;
  engine::RenderModule::Get().SetBackend(std::make_unique<CountingBackend>(&overlays));
  World().CreateObject("Camera").AddComponent<engine::Camera>();
  World().CreateObject("Canvas").AddComponent<OverlayPainter>();
  // These frames run through the frame loop directly, without the headless host, so drawing on
  // request is not switched on and five frames give five entries of one batch each.
  Frames(5);
  EXPECT_EQ(overlays, std::vector<size_t>(5, 1u));
}

}  // namespace
