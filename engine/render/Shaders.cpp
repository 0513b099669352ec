/*
 * Holds the GLSL sources of three programs and assembles them on request. The lit and particle
 * fragment stages carry no #version line, because the fog function is spliced in ahead of them;
 * the blur's stages are complete as they stand. Both fogged programs pass positions in eye space,
 * where the camera is the origin, so a position's length is its distance from the camera.
 */
#include "engine/render/Shaders.h"

#include <osg/Shader>

namespace engine {

namespace {

// Lighting is worked out in eye space, since OpenGL keeps gl_LightSource positions there.
// uTexTransform's xy scales the coordinates and zw then shifts them: with (2, 2, 0.5, 0) a u of
// 0.25 becomes 1.0.
constexpr const char* kLitVertex = R"(#version 120
uniform vec4 uTexTransform;
varying vec3 vEyePos;
varying vec3 vNormal;
varying vec2 vUv;
void main() {
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    vEyePos = eye.xyz / eye.w;
    vNormal = gl_NormalMatrix * gl_Normal;
    vUv = gl_MultiTexCoord0.xy * uTexTransform.xy + uTexTransform.zw;
    gl_Position = gl_ProjectionMatrix * eye;
}
)";

// Linear fog, where f is the share of the object's own colour that is left. gl_Fog.scale is 1 /
// (end - start), so with a start of 10 and an end of 50 a point 20 away keeps (50 - 20) / 40 =
// 0.75.
constexpr const char* kFog = R"(
uniform bool uFog;
vec3 fogged(vec3 color, vec3 eyePos) {
    if (!uFog) {
        return color;
    }
    float f = clamp((gl_Fog.end - length(eyePos)) * gl_Fog.scale, 0.0, 1.0);
    return mix(gl_Fog.color.rgb, color, f);
}
)";

// A light's range is its quadratic attenuation's inverse square root: the light fades
// smoothly to nothing there. A spot's edge is softened over the outer fifth of its cone.
constexpr const char* kLitFragment = R"(
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uLightCount;
uniform bool uFlat;
uniform bool uPremultiplied;
varying vec3 vEyePos;
varying vec3 vNormal;
varying vec2 vUv;
void main() {
    // The pictures hold premultiplied colour, so a sample between a solid and a clear texel is
    // the solid colour, half covering: divided back out, a cut-out edge keeps its colour.
    vec4 tint = uColor * gl_FrontMaterial.diffuse;
    vec4 texel = texture2D(uTexture, vUv);
    vec4 base = vec4(texel.rgb / max(texel.a, 1e-4), texel.a) * tint;
    if (base.a < 0.02) {
        discard;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) {
        n = -n;
    }
    vec3 light = gl_LightModel.ambient.rgb;
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) {
            break;
        }
        vec4 p = gl_LightSource[i].position;
        vec3 toLight;
        float att = 1.0;
        if (p.w == 0.0) {
            toLight = normalize(p.xyz);
        } else {
            vec3 d = p.xyz - vEyePos;
            float dist2 = dot(d, d);
            toLight = d * inversesqrt(max(dist2, 1e-8));
            float f = clamp(1.0 - dist2 * gl_LightSource[i].quadraticAttenuation, 0.0, 1.0);
            att = f * f;
            if (gl_LightSource[i].spotCutoff <= 90.0) {
                float c = dot(-toLight, normalize(gl_LightSource[i].spotDirection));
                float edge = gl_LightSource[i].spotCosCutoff;
                att *= smoothstep(edge, mix(edge, 1.0, 0.2), c);
            }
        }
        float facing = uFlat ? 0.6 : max(dot(n, toLight), 0.0);
        light += gl_LightSource[i].diffuse.rgb * (facing * att);
    }
    vec3 color = fogged(base.rgb * light, vEyePos);
    gl_FragColor = uPremultiplied ? vec4(color * base.a, base.a) : vec4(color, base.a);
}
)";

// The corner is added after the model-view transform, which keeps the quad facing the camera and
// its size free of the model's scale.
constexpr const char* kParticleVertex = R"(#version 120
varying vec2 vUv;
varying vec4 vColor;
varying vec3 vEyePos;
void main() {
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    eye.xy += gl_MultiTexCoord1.xy * gl_MultiTexCoord1.z * eye.w;
    vEyePos = eye.xyz / eye.w;
    vUv = gl_MultiTexCoord0.xy;
    vColor = gl_Color;
    gl_Position = gl_ProjectionMatrix * eye;
}
)";

// The colour is divided by its alpha before the fog and multiplied back after it; fogging the
// premultiplied colour would add too much fog to nearly clear pixels. The 1e-4 keeps a clear texel
// from dividing by zero.
constexpr const char* kParticleFragment = R"(
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
varying vec3 vEyePos;
void main() {
    // Premultiplied pictures, blended as premultiplied colour.
    vec4 texel = texture2D(uTexture, vUv);
    vec4 c = vec4(texel.rgb / max(texel.a, 1e-4), texel.a) * vColor;
    if (c.a < 0.01) {
        discard;
    }
    gl_FragColor = vec4(fogged(c.rgb, vEyePos) * c.a, c.a);
}
)";

constexpr const char* kBlurVertex = R"(#version 120
varying vec2 vUv;
void main() {
    vUv = gl_MultiTexCoord0.xy;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
)";

// Nine taps of a Gaussian folded into five reads by sampling between texels.
constexpr const char* kBlurFragment = R"(#version 120
uniform sampler2D uImage;
uniform vec2 uStep;
varying vec2 vUv;
void main() {
    vec4 s = texture2D(uImage, vUv) * 0.2270270270;
    vec2 a = uStep * 1.3846153846;
    vec2 b = uStep * 3.2307692308;
    s += (texture2D(uImage, vUv + a) + texture2D(uImage, vUv - a)) * 0.3162162162;
    s += (texture2D(uImage, vUv + b) + texture2D(uImage, vUv - b)) * 0.0702702703;
    gl_FragColor = s;
}
)";

// Compiling waits until OpenSceneGraph first applies the program in a context, so a GLSL error
// shows up then and not here.
osg::ref_ptr<osg::Program> program(const char* name, const std::string& vertex,
                                   const std::string& fragment) {
    osg::ref_ptr<osg::Program> p = new osg::Program;
    p->setName(name);
    p->addShader(new osg::Shader(osg::Shader::VERTEX, vertex));
    p->addShader(new osg::Shader(osg::Shader::FRAGMENT, fragment));
    return p;
}

} // namespace

osg::ref_ptr<osg::Program> Shaders::lit() {
    // #version has to come first and fogged must be defined before the main that calls it, so the
    // order of the pieces is fixed.
    return program("lit", kLitVertex, std::string("#version 120\n") + kFog + kLitFragment);
}

osg::ref_ptr<osg::Program> Shaders::particles() {
    return program("particles", kParticleVertex,
                   std::string("#version 120\n") + kFog + kParticleFragment);
}

// The weights add up to 1 (0.2270 + 2 * (0.3162 + 0.0703)), so brightness is kept. Reading between
// texels needs linear filtering on uImage and a uStep of one texel along one axis.
osg::ref_ptr<osg::Program> Shaders::blur() {
    return program("blur", kBlurVertex, kBlurFragment);
}

} // namespace engine
