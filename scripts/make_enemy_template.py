#!/usr/bin/env python3
"""Writes the standard enemy's template and its skinned body mesh from one table of
bones, so that the colliders, the joints and the mesh can never disagree.

    scripts/make_enemy_template.py      (rewrites resources/Enemies/StandardEnemy.json,
                                          resources/Enemies/ShootingEnemy.json,
                                          resources/Meshes/EnemyBody.json
                                          and resources/Meshes/EnemySkeleton.json)
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
TRIGGERS_LAYER = 8  # "RagdollTriggers"

# name, key, parent, local position, box size, box centre (local), joint swing/twist,
# body part: (maxHp, priority, shouldSlice), sliceable
BONES = [
    ("Pelvis", "pelvis", None, (0, 1.0, 0), (0.36, 0.2, 0.22), (0, 0, 0), None, (3, 1, False), False),
    ("Spine", "middleSpine", "Pelvis", (0, 0.3, 0), (0.42, 0.38, 0.24), (0, 0.05, 0), (20, 20), (3, 1, False), False),
    ("Head", "head", "Spine", (0, 0.38, 0), (0.3, 0.3, 0.3), (0, 0.12, 0), (30, 40), (3, 1, True), True),
    ("LeftArm", "leftArm", "Spine", (-0.27, 0.14, 0), (0.28, 0.11, 0.11), (-0.14, 0, 0), (70, 40), (3, 1, True), True),
    ("LeftElbow", "leftElbow", "LeftArm", (-0.28, 0, 0), (0.28, 0.1, 0.1), (-0.14, 0, 0), (60, 20), (3, 1, True), True),
    ("RightArm", "rightArm", "Spine", (0.27, 0.14, 0), (0.28, 0.11, 0.11), (0.14, 0, 0), (70, 40), (3, 1, True), True),
    ("RightElbow", "rightElbow", "RightArm", (0.28, 0, 0), (0.28, 0.1, 0.1), (0.14, 0, 0), (60, 20), (3, 1, True), True),
    ("LeftHips", "leftHips", "Pelvis", (-0.11, -0.06, 0), (0.15, 0.42, 0.15), (0, -0.21, 0), (50, 20), (3, 1, True), True),
    ("LeftKnee", "leftKnee", "LeftHips", (0, -0.42, 0), (0.13, 0.44, 0.13), (0, -0.22, 0), (60, 10), (3, 1, True), True),
    ("RightHips", "rightHips", "Pelvis", (0.11, -0.06, 0), (0.15, 0.42, 0.15), (0, -0.21, 0), (50, 20), (3, 1, True), True),
    ("RightKnee", "rightKnee", "RightHips", (0, -0.42, 0), (0.13, 0.44, 0.13), (0, -0.22, 0), (60, 10), (3, 1, True), True),
]

FACES = [  # n, u, v with cross(u, v) = n, as the engine's cube
    ((1, 0, 0), (0, 1, 0), (0, 0, 1)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
    ((0, 1, 0), (0, 0, 1), (1, 0, 0)), ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
    ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (0, 1, 0), (1, 0, 0)),
]


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def world_of(name):
    bone = next(b for b in BONES if b[0] == name)
    return add(bone[3], world_of(bone[2])) if bone[2] else bone[3]


def body_mesh():
    vertices, normals, uv, triangles, vertex_bones = [], [], [], [], []
    for index, bone in enumerate(BONES):
        centre = add(world_of(bone[0]), bone[5])
        size = bone[4]
        # Each box is subdivided into a grid of quads so that a cut through a limb
        # meets many triangles, as it would on a modelled body.
        steps = 3
        for n, u, v in FACES:
            base_face = tuple(c + n[i] * size[i] * 0.5 for i, c in enumerate(centre))
            first = len(vertices)
            for j in range(steps + 1):
                for i in range(steps + 1):
                    a = -0.5 + i / steps
                    b = -0.5 + j / steps
                    p = tuple(base_face[k] + u[k] * a * size[k] + v[k] * b * size[k] for k in range(3))
                    vertices.append([round(x, 5) for x in p])
                    normals.append(list(n))
                    uv.append([a + 0.5, b + 0.5])
                    vertex_bones.append(index)
            row = steps + 1
            for j in range(steps):
                for i in range(steps):
                    q0 = first + j * row + i
                    q1, q2, q3 = q0 + 1, q0 + row, q0 + row + 1
                    triangles += [q0, q1, q2, q2, q1, q3]
    return {"vertices": vertices, "normals": normals, "uv": uv, "triangles": triangles}, vertex_bones


def skeleton_mesh():
    """The bones inside the body, one to a bone of the table: a slim bar along each
    limb's length and a smaller skull, so they stay hidden inside the body's boxes
    until the body is hidden or seen through, and follow the ragdoll as it falls."""
    vertices, normals, uv, triangles, vertex_bones = [], [], [], [], []
    for index, bone in enumerate(BONES):
        centre = add(world_of(bone[0]), bone[5])
        size = bone[4]
        longest = max(size)
        if bone[0] == "Head":
            inner = tuple(x * 0.7 for x in size)
        else:  # a bar: most of the length, a third of the breadth
            inner = tuple(x * 0.9 if x == longest else x * 0.35 for x in size)
        for n, u, v in FACES:
            first = len(vertices)
            for b in (-0.5, 0.5):
                for a in (-0.5, 0.5):
                    p = tuple(centre[k] + n[k] * inner[k] * 0.5 + (u[k] * a + v[k] * b) * inner[k] for k in range(3))
                    vertices.append([round(x, 5) for x in p])
                    normals.append(list(n))
                    uv.append([a + 0.5, b + 0.5])
                    vertex_bones.append(index)
            triangles += [first, first + 1, first + 2, first + 2, first + 1, first + 3]
    return {"vertices": vertices, "normals": normals, "uv": uv, "triangles": triangles}, vertex_bones


def skeleton_object(renderer_id, materials_id, bone_ids, skeleton_bones):
    """The bones seen through the electrified body and left glowing by the skeleton
    death, skinned to the same bones as the body."""
    return {"name": "Skeleton", "components": [
        {"type": "SkinnedMeshRenderer", "id": renderer_id, "fields": {
            "sharedMesh": {"$asset": "Meshes/EnemySkeleton"}, "materials": [{"$asset": "Materials/EnemySkeleton"}]}},
        {"type": "Skin", "fields": {"bones": [{"$ref": bone_ids[b[0]]} for b in BONES],
                                    "vertexBones": skeleton_bones}},
        {"type": "ModelMaterialsController", "id": materials_id, "fields": {
            "targetRenderer": {"$ref": renderer_id}, "mainMaterialsIndexes": [0]}}]}


def web_object(web_id):
    """The web the spider death wraps the enemy in: a cocoon round the body, hidden
    until then."""
    # Tall and wide enough to hold the arms the "Web" pose draws up.
    return {"name": "Web", "active": False, "transform": {"position": [0, 1.08, 0], "scale": [0.95, 2.26, 0.55]},
            "components": [{"type": "SkinnedMeshRenderer", "id": web_id, "fields": {
                "sharedMesh": {"$asset": "Meshes/EnemyBlister"}, "materials": [{"$asset": "Materials/EnemyWeb"}]}}]}


def bump_lift_and_transform_deaths(effect, ref, looks, starter_id, web_id):
    """The death states that swell, lift, wrap or transform the enemy."""
    fire, ice, electro, base_fx, lift = looks
    burning_bump = {"burningFxTemplate": fire["burningFxTemplate"], "burningMaterial": fire["burningMaterial"]}
    return [
        effect("FireBumpingDeathState", "FireBumpingDeathState", burning_bump),
        # The magic bump hands over to the transforming death past the allowance.
        effect("MagicBumpingDeathState", "MagicBumpingDeathState",
               {"effectsStarter": {"$ref": starter_id}, "transformEffectStateId": "TransformingDeathState"}),
        effect("TransformingDeathState", "TransformingDeathState", {
            "targetModelTemplate": {"$asset": "Enemies/TransformedModel"},
            "baseEffect": {"$asset": "Effects/EnemyTransformPuff"},
            # A quick overshoot before settling on the full size.
            "scalingEase": {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2.5},
                                     {"time": 0.7, "value": 1.12, "inTangent": 0, "outTangent": 0},
                                     {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]}}),
        effect("SpiderDeathState", "SpiderDeathState", {"web": {"$ref": web_id}}),
        effect("LiftingDeathState", "LiftingDeathState", lift),
        effect("FireLiftingDeathState", "FireLiftingDeathState", dict(lift, **fire)),
        effect("IceLiftingDeathState", "IceLiftingDeathState", dict(lift, **ice)),
        effect("ThunderLiftingDeathState", "ThunderLiftingDeathState", dict(lift, **electro, **base_fx)),
    ]


def template(vertex_bones, skeleton_bones, shooting=False):
    """The melee enemy, or with `shooting` the one that stands off and fires salvoes."""
    next_id = [100]

    def new_id():
        next_id[0] += 1
        return next_id[0]

    bone_ids = {b[0]: new_id() for b in BONES}
    body_ids = {b[0]: new_id() for b in BONES}
    part_ids = {b[0]: new_id() for b in BONES}
    limb_ids = {b[0]: new_id() for b in BONES}
    skin_id, renderer_id, handler_id, capsule_id, helper_id, model_id = (new_id() for _ in range(6))
    ids = {k: new_id() for k in (
        "view", "affects", "receiver", "body", "movement", "animator", "effectsView", "emotion", "materials",
        "skeletonMaterials", "skeletonRenderer", "frozenMeshes", "iceRenderer", "ice", "dissolve",
        "headFx", "leftElbowFx", "rightElbowFx", "bodyFx", "baseFx", "effectsMachine", "selector", "hitter",
        "hitSphere", "behaviourMachine", "shooter", "attacksListener", "muzzleLeft", "muzzleRight")}

    def children_of(name):
        return [b for b in BONES if b[2] == name]

    def descendants(name):
        out = []
        for c in children_of(name):
            out.append(c[0])
            out += descendants(c[0])
        return out

    def bone_tree(bone):
        name, key, parent, position, size, centre, joint, part, sliceable = bone
        components = [
            {"type": "BoxCollider", "fields": {"size": list(size), "center": list(centre)}},
            {"type": "Rigidbody", "id": body_ids[name], "fields": {"mass": 4.0}},
        ]
        if joint:
            components.append({"type": "CharacterJoint", "fields": {
                "connectedBody": {"$ref": body_ids[parent]}, "anchor": [0, 0, 0],
                "axis": [0, 1, 0] if key in ("head", "middleSpine") or "Hips" in name or "Knee" in name else [1, 0, 0],
                "swingAxis": [0, 0, 1], "swing1Limit": joint[0], "swing2Limit": joint[0],
                "lowTwistLimit": -joint[1], "highTwistLimit": joint[1]}})
        hp, priority, should_slice = part
        part_fields = {"maxHp": hp, "priority": priority, "shouldSlice": should_slice,
                       "blisterRoot": {"$ref": bone_ids[name]}, "model": {"$ref": model_id},
                       "childBodyParts": [{"$ref": part_ids[d]} for d in descendants(name)]}
        if sliceable:
            components.append({"type": "SliceableLimb", "id": limb_ids[name],
                               "fields": {"skin": {"$ref": skin_id}, "pieceMass": 2.0}})
            part_fields["sliceableLimb"] = {"$ref": limb_ids[name]}
        components.append({"type": "HeadBodyPart" if key == "head" else "BodyPart", "id": part_ids[name],
                           "fields": part_fields})
        trigger = {"name": name + "_trigger", "layer": TRIGGERS_LAYER,
                   "components": [{"type": "BlisterTarget"},
                                  {"type": "BoxCollider",
                                   "fields": {"isTrigger": True, "size": list(size), "center": list(centre)}}]}
        extra = []
        for bone_name, key, offset in (("Head", "headFx", (0, 0.15, 0)), ("LeftElbow", "leftElbowFx", (-0.14, 0, 0)),
                                       ("RightElbow", "rightElbowFx", (0.14, 0, 0)), ("Spine", "bodyFx", (0, 0.1, 0))):
            if name == bone_name:
                extra.append({"name": key[0].upper() + key[1:] + "Placeholder", "transform": {"position": list(offset)},
                              "components": [{"type": "ParticlesPlaceholder", "id": ids[key]}]})
        if name == "RightElbow":
            extra.append({"name": "HitSphere", "id": ids["hitSphere"], "transform": {"position": [0.3, 0, 0]}})
        return {"name": name, "id": bone_ids[name], "transform": {"position": list(position)},
                "components": components,
                "children": [trigger] + extra + [bone_tree(c) for c in children_of(name)]}

    pelvis = next(b for b in BONES if b[2] is None)
    ragdoll_fields = {b[1]: {"$ref": bone_ids[b[0]]} for b in BONES}
    ragdoll_fields["pushForceType"] = "Impulse"
    def ref(key):
        return {"$ref": ids[key]}

    model = {
        "name": "Model", "id": model_id,
        "components": [
            {"type": "Animator", "fields": {"runtimeAnimatorController": {
                "$asset": "Animators/ShootingEnemy" if shooting else "Animators/StandardEnemy"}}},
            {"type": "NorwickGames.Quenby.Player.View.Ragdoll", "id": ids["view"] + 1000, "fields": ragdoll_fields},
            {"type": "SkinnedMeshRenderer", "id": renderer_id, "fields": {
                "sharedMesh": {"$asset": "Meshes/EnemyBody"},
                "materials": [{"$asset": "Materials/EnemyBody"}, {"$asset": "Materials/EnemyFaceAngry"}]}},
            {"type": "Skin", "id": skin_id, "fields": {
                "bones": [{"$ref": bone_ids[b[0]]} for b in BONES], "vertexBones": vertex_bones}},
            {"type": "Face", "fields": {"skinnedMeshRenderer": {"$ref": renderer_id},
                                        "sadMaterial": {"$asset": "Materials/EnemyFaceSad"},
                                        "angryMaterial": {"$asset": "Materials/EnemyFaceAngry"}}},
            {"type": "MeshFracture", "fields": {"piecesCount": 12, "mass": 40.0,
                                                "material": {"$asset": "Materials/EnemyInside"}}},
            {"type": "FracturePushable", "fields": {"offset": [0, 1.0, 0], "pushStrength": 10.0,
                                                    "delayBeforeDisappear": 2.0, "disappearTime": 0.5,
                                                    "randomness": 0.4}},
            {"type": "StandardEnemyAnimator", "id": ids["animator"]},
            {"type": "MultipleAttacksListener", "id": ids["attacksListener"]},
            {"type": "ModelMaterialsController", "id": ids["materials"], "fields": {
                "targetRenderer": {"$ref": renderer_id}, "mainMaterialsIndexes": [0]}},
            {"type": "MaterialParameterController", "id": ids["dissolve"], "fields": {
                "targetRenderer": {"$ref": renderer_id}, "targetMaterialIndex": 0, "parameterName": "_Dissolve",
                "minimumValue": 0.0, "maximumValue": 1.0}},
            # The face is slot 1 of this body's renderer (one material per submesh).
            {"type": "EnemyAffectEmotionView", "id": ids["emotion"], "fields": {
                "faceRenderer": {"$ref": renderer_id}, "targetMaterialIndex": 1,
                "resources": {"$asset": "Settings/AttackAffectEmotionsResources"}}},
            {"type": "EnemyEffectsView", "id": ids["effectsView"], "fields": {
                "EmotionView": ref("emotion"), "MaterialsController": ref("materials"),
                "SkeletonMaterialsController": ref("skeletonMaterials"),
                "FrozenMeshesController": ref("frozenMeshes"), "DissolveController": ref("dissolve"),
                "HeadParticlesPlaceholder": ref("headFx"), "LeftElbowParticlesPlaceholder": ref("leftElbowFx"),
                "RightElbowParticlesPlatPlaceholder": ref("rightElbowFx"),
                "BodyParticlesPlaceholder": ref("bodyFx"), "BaseParticlesPlaceholder": ref("baseFx")}},
        ],
        "children": [
            {"name": "Particles", "transform": {"position": [0, 1.3, 0.15]},
             "components": [{"type": "ParticlesPlaceholder"}]},
            {"name": "BaseFxPlaceholder", "transform": {"position": [0, 0.05, 0]},
             "components": [{"type": "ParticlesPlaceholder", "id": ids["baseFx"]}]},
            skeleton_object(ids["skeletonRenderer"], ids["skeletonMaterials"], bone_ids, skeleton_bones),
            {"name": "FrozenMeshes", "components": [
                {"type": "ParametrizedMeshesController", "id": ids["frozenMeshes"], "fields": {
                    "meshes": [ref("ice")], "disableOnAwake": True}}],
             "children": [{"name": "IceShell", "transform": {"position": [0, 0.95, 0], "scale": [0.55, 1.9, 0.4]},
                           "components": [
                               {"type": "MeshFilter", "fields": {"mesh": {"$asset": "Meshes/EnemyBlister"}}},
                               {"type": "MeshRenderer", "id": ids["iceRenderer"], "fields": {
                                   "materials": [{"$asset": "Materials/EnemyIce"}]}},
                               {"type": "MaterialParameterController", "id": ids["ice"], "fields": {
                                   "targetRenderer": ref("iceRenderer"), "targetMaterialIndex": 0,
                                   # Dissolved away until frozen: the minimum hides the ice.
                                   "parameterName": "_Dissolve", "minimumValue": 1.0, "maximumValue": 0.0}}]}]},
            bone_tree(pelvis),
        ],
    }
    view = {"characterView": ref("view")}
    effect_state_ids = {}

    def effect(name, type_, fields):
        effect_state_ids[name] = new_id()
        return {"name": name, "components": [{"type": type_, "id": effect_state_ids[name],
                                              "fields": dict(view, StateId=name, **fields)}]}

    fire = {"burningFxTemplate": {"$asset": "Effects/EnemyFire"}, "burningMaterial": {"$asset": "Materials/EnemyBurning"}}
    ice = {"frozenMaterial": {"$asset": "Materials/EnemyFrozen"}}
    electro = {"electroFxTemplate": {"$asset": "Effects/EnemyElectro"},
               "bodyEffectMaterial": {"$asset": "Materials/EnemyElectro"},
               "skeletonEffectMaterial": {"$asset": "Materials/EnemySkeletonGlow"}}
    base_fx = {"baseFxTemplate": {"$asset": "Effects/EnemyElectroBase"}}
    lift = {"liftingFxTemplate": {"$asset": "Effects/EnemyLifting"}}
    effects = {
        "name": "Effects",
        "children": [
            effect("DefaultState", "DefaultState", {}),
            effect("FrozenState", "FrozenState", ice),
            effect("BurningState", "BurningState", fire),
            effect("ElectrocutedState", "ElectrocutedState", dict(electro, **base_fx)),
            effect("ElectrocutedFrozenState", "ElectrocutedFrozenState", electro),
            effect("BumpingState", "BumpingState", {}),
            effect("LiftingState", "LiftingState", lift),
            effect("FireLiftingState", "FireLiftingState", dict(lift, **fire)),
            effect("IceLiftingState", "IceLiftingState", dict(lift, **ice)),
            effect("ThunderLiftingState", "ThunderLiftingState", dict(lift, **electro, **base_fx)),
            # The body-part controller asks for the falling death by this id.
            effect("FallingDeathState", "FallingDeathState",
                   {"characterAffectTarget": ref("affects"), "applyRagdoll": True}),
            effect("TransparentDeathState", "TransparentDeathState", {"head": {"$ref": bone_ids["Head"]}}),
            effect("SkeletonDeathState", "SkeletonDeathState",
                   {"skeletonEffectMaterial": {"$asset": "Materials/EnemySkeletonGlow"},
                    "characterAffectTarget": ref("affects"), "applyRagdoll": True}),
            effect("BumpingDeathState", "BumpingDeathState", {}),
            effect("FracturingDeathState", "FracturingDeathState",
                   {"characterAffectTarget": ref("affects"), "applyRagdoll": True}),
            effect("FirePushingDeathState", "FirePushingDeathState",
                   dict(fire, characterAffectTarget=ref("affects"), applyRagdoll=True)),
            effect("IcePushingDeathState", "IcePushingDeathState",
                   dict(ice, characterAffectTarget=ref("affects"), applyRagdoll=True)),
            effect("ThunderPushingDeathState", "ThunderPushingDeathState",
                   dict(electro, **base_fx, characterAffectTarget=ref("affects"), applyRagdoll=True)),
            effect("PoisonedDeathState", "PoisonedDeathState",
                   {"characterAffectTarget": ref("affects"), "applyRagdoll": True,
                    "customMainMaterial": {"$asset": "Materials/EnemyPoisoned"},
                    "spotFxTemplate": {"$asset": "Effects/EnemyPoisonSpot"}}),
            effect("DissolveDeathState", "DissolveDeathState",
                   {"characterAffectTarget": ref("affects"), "applyRagdoll": True, "useDissolve": True,
                    "shouldersFx": {"$asset": "Effects/EnemyFire"}, "headFx": {"$asset": "Effects/EnemyFire"},
                    "bodyFx": {"$asset": "Effects/EnemyFire"},
                    "targetMainMaterial": {"$asset": "Materials/EnemyBurning"}}),
        ],
    }
    web_id = new_id()
    model["children"].append(web_object(web_id))
    effects["children"] += bump_lift_and_transform_deaths(
        effect, ref, (fire, ice, electro, base_fx, lift), ids["effectsMachine"] + 1000, web_id)

    behaviour_ids = {name: new_id() for name in ("Idle", "Seeking", "Attacking", "Dead")}
    rule_ids = {name: new_id() for name in ("targetSelected",)}
    transition_ids = {name: new_id() for name in ("toSeeking", "toAttacking", "backToSeeking")}
    death_components, death_transitions = death_transition_components(
        new_id, ref, view, {"$ref": behaviour_ids["Dead"]})

    def state(name, type_, fields):
        return {"name": name + "State", "components": [{"type": type_, "id": behaviour_ids[name],
                                                        "fields": dict(view, **fields)}]}

    def from_to(key, start, end, awaits, rules):
        return {"type": "FromToTransition", "id": transition_ids[key], "fields": {
            "startState": {"$ref": behaviour_ids[start]}, "endState": {"$ref": behaviour_ids[end]},
            "awaitsForStartStateCompletion": awaits, "rules": [{"$ref": rule_ids[r]} for r in rules]}}

    behaviour = {
        "name": "Behaviour",
        "components": [
            {"type": "StateMachine", "id": ids["behaviourMachine"], "fields": {
                "initialState": {"$ref": behaviour_ids["Idle"]}, "autoInitialized": True,
                "anyStateTransitions": death_transitions}},
            {"type": "TargetSelectedRule", "id": rule_ids["targetSelected"], "fields": {"entityView": ref("view")}},
            from_to("toSeeking", "Idle", "Seeking", False, ["targetSelected"]),
            from_to("toAttacking", "Seeking", "Attacking", True, []),
            from_to("backToSeeking", "Attacking", "Seeking", True, []),
            {"type": "EntityAttackSelector", "id": ids["selector"], "fields": {
                "entityView": ref("view"), "additionalAttackDistance": 1.0,
                "attackSetups": [{"attackType": 2, "attackDistance": 4.0, "damage": 0}] if shooting else
                                [{"attackType": 0, "attackDistance": 0.2, "damage": 10},
                                 {"attackType": 1, "attackDistance": 0.4, "damage": 15}]}},
            {"type": "MultipleMissileShooter", "id": ids["shooter"], "fields": {
                "shootingAnchors": [{"$ref": bone_ids["LeftElbow"]}, {"$ref": bone_ids["RightElbow"]}],
                "missileTemplate": {"$asset": "Enemies/EnemyMissile"},
                "directHitSetup": {"initialDamage": 8, "initialAttackModifiers": ["Burning"],
                                   "attackModifiers": [{"$asset": "Settings/BurningModifierCreator"}]}}},
            {"type": "SphereLocator", "id": ids["hitSphere"] + 1000, "fields": {
                "anchor": ref("hitSphere"), "radius": 0.35, "expandDuration": 0.1,
                # Everything but the ragdoll triggers: an enemy never hits itself.
                "targetMask": -1 & ~(1 << TRIGGERS_LAYER)}},
            {"type": "Hitter", "id": ids["hitter"], "fields": {
                "locators": [{"$ref": ids["hitSphere"] + 1000}], "isPiercing": True}},
        ] + death_components,
        "children": [
            state("Idle", "IdleState", {}),
            state("Seeking", "SeekingState", {
                "attackDistanceTolerance": 0.5, "attackSelector": ref("selector"), "rotationSpeed": 360.0,
                "skinnedCollisionHelper": {"$ref": helper_id},
                "transitions": [{"$ref": transition_ids["toAttacking"]}]}),
            state("Attacking", "ShootingState", {
                "multipleMissileShooter": ref("shooter"), "attacksListener": ref("attacksListener"),
                "transitions": [{"$ref": transition_ids["backToSeeking"]}]}) if shooting else
            state("Attacking", "AttackingState", {
                "hitters": [ref("hitter")], "attackSelector": ref("selector"),
                "attackSetup": {"initialDamage": 20, "initialAttackModifiers": ["Base"]},
                "transitions": [{"$ref": transition_ids["backToSeeking"]}]}),
            state("Dead", "NorwickGames.Vantrels.Characters.Enemies.Standard.Behaviour.DeadState", {}),
        ],
    }
    for child, key in ((behaviour["children"][0], "toSeeking"),):
        child["components"][0]["fields"]["transitions"] = [{"$ref": transition_ids[key]}]

    return {
        "name": "ShootingEnemy" if shooting else "StandardEnemy",
        "components": [
            # The run, the lifts and the jetpack carry the body; its capsule is kept off
            # (the body parts are hit instead), so gravity would drop it through the floor.
            {"type": "Rigidbody", "id": ids["body"], "fields": {"mass": 60.0, "useGravity": False}},
            {"type": "CapsuleCollider", "id": capsule_id, "fields": {"center": [0, 0.9, 0], "radius": 0.3, "height": 1.8}},
            {"type": "DamageHandler", "id": handler_id, "fields": {"maxHealth": 100}},
            {"type": "SkinnedCollisionHelper", "id": helper_id, "fields": {
                "skinnedMeshRenderer": {"$ref": renderer_id}, "meshCollider": {"$ref": capsule_id}}},
            {"type": "BodyPartsController", "fields": {
                "bodyParts": [{"$ref": part_ids[b[0]]} for b in BONES],
                "damageHandler": {"$ref": handler_id}, "skinnedCollisionHelper": {"$ref": helper_id},
                "enemyEffectsStarter": {"$ref": ids["effectsMachine"] + 1000}}},
            {"type": "Enemy"},
            {"type": "EnemyCharacterView", "id": ids["view"], "fields": {
                "damageHandler": {"$ref": handler_id}, "ragdoll": {"$ref": ids["view"] + 1000},
                "animator": ref("animator"), "movement": ref("movement"), "effectsView": ref("effectsView"),
                "render": {"$ref": renderer_id}, "Kind": "Common"}},
            {"type": "EntityAffectsTarget", "id": ids["affects"], "fields": {"damageHandler": {"$ref": handler_id}}},
            {"type": "FirstHitFaceChanger", "fields": {
                "handler": {"$ref": handler_id}, "enemyEffectsView": ref("effectsView")}},
            {"type": "AttackReceiver", "id": ids["receiver"]},
            {"type": "EntityMovement", "id": ids["movement"], "fields": {
                "animatorObject": {"$ref": model_id}, "targetRigidbody": ref("body")}},
            {"type": "EntityHealthToSpeedBinder", "fields": {
                "movement": ref("movement"), "animator": ref("animator"), "damageHandler": {"$ref": handler_id},
                "bindingRules": [{"normalizedHealth": 0.3, "speedMultiplier": 0.6},
                                 {"normalizedHealth": 0.6, "speedMultiplier": 0.8}]}},
            {"type": "EffectsMachine", "id": ids["effectsMachine"], "fields": {
                "defaultState": {"$ref": effect_state_ids["DefaultState"]}, "autoInitialized": True}},
            {"type": "EnemyEffectsStarter", "id": ids["effectsMachine"] + 1000, "fields": {
                "affectsTarget": ref("affects"), "effectsMachine": ref("effectsMachine"),
                "availableEffects": [{"$ref": i} for i in effect_state_ids.values()],
                "settings": {"$asset": "Settings/EnemyEffectMachineSettings"}}},
        ],
        "children": [model, effects, behaviour],
    }


# The behaviour machine's deaths: any-state transitions, asked in this order, each
# fired by the death rules of the kinds it shows; every one ends in the dead state.
# The last takes any killing hit or tick the others left, so every death the
# affect target reports ends the behaviour.
DEATH_TRANSITIONS = [
    # name, type, fields, rules: (rule type, kinds or None for any kind)
    ("FrozenDeath", "DeathSnowTransition",
     {"snowFx": {"$asset": "Effects/EnemySnow"}, "delayBeforeDisappearing": 2.5, "applyFracture": False},
     [("InitialAttackDeathRule", ["Freezing"]), ("PostAttackDeathRule", ["Freezing"])]),
    ("BlownAwayDeath", "DeathBalloonTransition",
     {"scaleTime": 0.4, "scaleAmount": 0.6, "flyTime": 2.5, "flyHeight": 6.0, "shakeStrength": 0.6,
      "shakeAmount": 4, "smokeFx": {"$asset": "Effects/EnemySmoke"}},
     # Not Windy: the lifting deaths of the effects machine move the same body.
     [("InitialAttackDeathRule", ["Pushing"])]),
    ("AtomisedDeath", "DeathAtomicTransition",
     {"disappearFx": {"$asset": "Effects/EnemyDisappear"}, "timeToDie": 1.0},
     [("InitialAttackDeathRule", ["Electric", "Explosion"]), ("PostAttackDeathRule", ["Electric"])]),
    ("BurntDeath", "DeathDissolveTransition",
     {"characterAffectTarget": "affects", "useDissolve": True, "ragdollForce": 30.0},
     [("InitialAttackDeathRule", ["Burning"]), ("PostAttackDeathRule", ["Burning"])]),
    ("ShatteredDeath", "DeathFracturingTransition",
     {"characterAffectTarget": "affects", "ragdollForce": 50.0},
     [("InitialAttackDeathRule", ["Fracturing"])]),
    # Last, any death at all, the body parts' too (they take the last health past
    # the affect target, which then reports no lethal hit).
    ("AnyDeath", "DeathSlicingTransition", {"characterAffectTarget": "affects"},
     [("InitialAttackDeathRule", None), ("PostAttackDeathRule", None), ("UnreportedDeathRule", None)]),
]


def death_transition_components(new_id, ref, view, dead_state):
    """The death transitions and their rules (components of the behaviour object),
    and the references for the machine's any-state list, in order."""
    components, transitions = [], []
    for _name, type_, fields, rules in DEATH_TRANSITIONS:
        rule_refs = []
        for rule_type, kinds in rules:
            rule_id = new_id()
            rule_refs.append({"$ref": rule_id})
            if rule_type == "UnreportedDeathRule":
                rule_fields = dict(view, affectsTarget=ref("affects"))
            else:
                rule_fields = {"affectsTarget": ref("affects"), "filterByModifiers": kinds is not None}
                if kinds is not None:
                    rule_fields["validModifierTypes"] = kinds
            components.append({"type": rule_type, "id": rule_id, "fields": rule_fields})
        transition_id = new_id()
        transitions.append({"$ref": transition_id})
        resolved = {k: ref(v) if v == "affects" else v for k, v in fields.items()}
        # Several rules of one transition: any of them fires it.
        components.append({"type": type_, "id": transition_id, "fields": dict(
            view, rulesOperator="OR", rules=rule_refs, endState=dead_state, **resolved)})
    return components, transitions


def main():
    mesh, vertex_bones = body_mesh()
    with open(os.path.join(ROOT, "Meshes", "EnemyBody.json"), "w") as f:
        json.dump(mesh, f, separators=(",", ":"))
        f.write("\n")
    skeleton, skeleton_bones = skeleton_mesh()
    with open(os.path.join(ROOT, "Meshes", "EnemySkeleton.json"), "w") as f:
        json.dump(skeleton, f, separators=(",", ":"))
        f.write("\n")
    for name, shooting in (("StandardEnemy", False), ("ShootingEnemy", True)):
        with open(os.path.join(ROOT, "Enemies", name + ".json"), "w") as f:
            json.dump(template(vertex_bones, skeleton_bones, shooting), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
