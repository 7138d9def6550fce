// Every program builds for both shading languages, desktop GL 3.3 and GL ES 3.0, on the desktop
// driver (which accepts both): a shader that only one back-end takes fails here, not first in
// a browser. ES is the stricter of the two (no implicit int to float, precisions to match).
#include "engine/render/GlDevice.h"
#include "engine/render/GlShaders.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <string>

TEST(ShaderTargets, EveryProgramBuildsForDesktopGlAndForGlEs) {
    ASSERT_TRUE(TestWindow().IsOpen()) << TestWindow().Error();
    for (const GlShaders::Target target : {GlShaders::Target::Desktop33, GlShaders::Target::Es30}) {
        SCOPED_TRACE(GlShaders::Prelude(target));
        GlDevice device;
        std::string error;
        EXPECT_TRUE(device.Initialize(error, target)) << error;
        EXPECT_NE(GlShaders::Link(target, GlShaders::UiVertex, GlShaders::UiFragment, error), 0u) << error;
    }
}

TEST(ShaderTargets, AShaderTheDriverRefusesAnswersZeroWithTheReason) {
    ASSERT_TRUE(TestWindow().IsOpen()) << TestWindow().Error();
    // Desktop GLSL converts the integer to a float; GLSL ES refuses it.
    const std::string fragment = "out vec4 fragColor;\nvoid main() { float one = 1; fragColor = vec4(one); }\n";
    std::string error;
    EXPECT_NE(GlShaders::Link(GlShaders::Target::Desktop33, GlShaders::UiVertex, fragment, error), 0u) << error;
    EXPECT_EQ(GlShaders::Link(GlShaders::Target::Es30, GlShaders::UiVertex, fragment, error), 0u);
    EXPECT_FALSE(error.empty());
}
