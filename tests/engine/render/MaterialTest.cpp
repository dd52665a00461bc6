// Shared materials, per-object instances on first write, and global shader values.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "tests/engine/EngineTestFixture.h"

namespace {

using engine::Color;
using engine::Material;

class MaterialTest : public EngineTest {
 protected:
  // Global shader values are static and outlive the test's objects. Without this step the 0.25 set
  // for _LightIntensity in one test would replace the default of 1 that another test expects to
  // read.
  void TearDown() override {
    engine::Shader::ClearGlobals();
    EngineTest::TearDown();
  }
};

TEST_F(MaterialTest, FirstWriteThroughARendererMakesItsOwnInstance) {
  auto shared = std::make_shared<Material>("Lit");
  shared->SetColor("_Color", Color::Red());
  auto& a = World().CreateObject("A").AddComponent<engine::MeshRenderer>();
  auto& b = World().CreateObject("B").AddComponent<engine::MeshRenderer>();
  a.SetSharedMaterial(shared);
  b.SetSharedMaterial(shared);

  // GetMaterial itself makes the copy, before any value is written. Code that just wants to read
  // should use SharedMaterial, or it splits the object off from the others using that material.
  Material& own = a.GetMaterial();
  EXPECT_NE(&own, shared.get());
  EXPECT_EQ(own.GetColor("_Color"), Color::Red());  // starts as a copy
  own.SetColor("_Color", Color::Blue());
  EXPECT_EQ(&a.GetMaterial(), &own);  // made once
  // After the split the renderer's shared material is the instance, so anything copied from this
  // renderer starts from the instance and not from the asset given to SetSharedMaterial.
  EXPECT_EQ(a.SharedMaterial().get(), &own);
  EXPECT_EQ(shared->GetColor("_Color"), Color::Red());
  EXPECT_EQ(b.SharedMaterial(), shared);
}

TEST_F(MaterialTest, ACloneSharesUntilItWritesItself) {
  auto shared = std::make_shared<Material>("Lit");
  auto& original = World().CreateObject("Original");
  auto& r = original.AddComponent<engine::MeshRenderer>();
  r.SetSharedMaterial(shared);
  // This gives the original its own instance first, so the clone below shares that instance and
  // not the material made at the top.
  r.GetMaterial().SetFloat("_EmissionAmount", 0.5f);

  auto& copy = World().Instantiate(original);
  auto* cr = copy.GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(cr->SharedMaterial(), r.SharedMaterial());
  // The clone has to split again although it came from a renderer that already owned an instance.
  // If it took itself for the owner, this 2.0 would overwrite the original's 0.5.
  cr->GetMaterial().SetFloat("_EmissionAmount", 2.0f);
  EXPECT_FLOAT_EQ(r.SharedMaterial()->GetFloat("_EmissionAmount"), 0.5f);
  EXPECT_FLOAT_EQ(cr->SharedMaterial()->GetFloat("_EmissionAmount"), 2.0f);
}

TEST_F(MaterialTest, ReadsFallBackToTheGlobalThenTheShaderDefault) {
  // Each step adds a stronger source for the same name: default 1.0, then global 0.25, then the
  // material's own 0.75. The material exists before the globals are set, so the fallback is
  // resolved at the time of the read.
  Material m("Lit");
  EXPECT_FLOAT_EQ(m.GetFloat("_LightIntensity"), 1.0f);  // the shader's default
  engine::Shader::SetGlobalFloat("_LightIntensity", 0.25f);
  EXPECT_FLOAT_EQ(m.GetFloat("_LightIntensity"), 0.25f);
  m.SetFloat("_LightIntensity", 0.75f);
  EXPECT_FLOAT_EQ(m.GetFloat("_LightIntensity"), 0.75f);
  engine::Shader::SetGlobalColor("_Tint", Color::Green());
  EXPECT_EQ(m.GetColor("_Tint"), Color::Green());
}

TEST_F(MaterialTest, ShadersDeclareTheNamesTheGameWrites) {
  struct Case {
    const char* shader;
    const char* property;
  };
  const Case cases[] = {{"Lit", "_Color"},          {"Lit", "_LightIntensity"}, {"Lit", "_EmissionAmount"},
                        {"Lit", "_MainTex"},        {"Unlit", "_Color"},        {"Transparent", "_Opacity"},
                        {"Additive", "_Color"},     {"Sky", "_Color1"},         {"Sky", "_Color2"},
                        {"Sky", "_Cloud_Density"},  {"Water", "_Color"},        {"Water", "_Colour"},
                        {"Water", "_Flow"},         {"Water", "_Transition"},
                        {"Additive", "_Transition"}};
  // Nothing is written to these materials, so a name counts as present purely because the shader
  // declares it.
  for (const Case& c : cases) EXPECT_TRUE(Material(c.shader).HasProperty(c.property)) << c.shader << " " << c.property;
  Material lit("Lit");
  EXPECT_FALSE(lit.HasProperty("_Cloud_Density"));
  // Writing an undeclared name is accepted and makes HasProperty true for this material, so
  // HasProperty does not prove that the shader declares a name.
  lit.SetFloat("_Custom", 1.0f);
  EXPECT_TRUE(lit.HasProperty("_Custom"));
}

}  // namespace
