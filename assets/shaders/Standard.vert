// Lit surface: positions to world space (bent by bones when skinned), lighting in the fragment shader.
// The renderer also builds it with NOCHE_RIGID defined, for meshes without bones.
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec2 a_UV2;
layout(location = 4) in vec4 a_BoneWeights;
layout(location = 5) in vec4 a_BoneIndices;

uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
uniform int u_Skinned;
uniform mat4 u_Bones[32];
uniform vec4 _MainTex_ST;
uniform vec4 u_LightmapST;
uniform int u_FogMode;          // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 u_FogParams;       // density, start, end
uniform int u_FogPerVertex;     // the cheaper fog of low quality: worked out here and blended across

out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec2 v_LightmapUV;
out float v_ViewDepth;
out float v_Fog;                // how much of the surface shows through the fog, when per vertex

void main() {
    mat4 model = u_Model;
#ifndef NOCHE_RIGID
    if (u_Skinned != 0) {
        model = u_Bones[int(a_BoneIndices.x)] * a_BoneWeights.x + u_Bones[int(a_BoneIndices.y)] * a_BoneWeights.y +
                u_Bones[int(a_BoneIndices.z)] * a_BoneWeights.z + u_Bones[int(a_BoneIndices.w)] * a_BoneWeights.w;
    }
#endif
    vec4 world = model * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    // Uniform scale is what the scenes use; the plain upper 3x3 is enough then.
    v_Normal = normalize(mat3(model) * a_Normal);
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_LightmapUV = a_UV2 * u_LightmapST.xy + u_LightmapST.zw;
    vec4 view = u_View * world;
    v_ViewDepth = -view.z;
    v_Fog = 1.0;
    if (u_FogPerVertex != 0 && u_FogMode != 0) {
        float z = v_ViewDepth;
        if (u_FogMode == 1) v_Fog = (u_FogParams.z - z) / max(u_FogParams.z - u_FogParams.y, 1e-4);
        else if (u_FogMode == 2) v_Fog = exp(-u_FogParams.x * z);
        else v_Fog = exp(-(u_FogParams.x * z) * (u_FogParams.x * z));
        v_Fog = clamp(v_Fog, 0.0, 1.0);
    }
    gl_Position = u_Projection * view;
}
