/*
 * Supplies the input asset as a single JSON literal, which the default constructor of InputActions
 * parses. Its parts refer to each other by name: a binding names its action in "action" and its
 * control schemes in "groups", matching a scheme's "bindingGroup". InputActions looks up the map,
 * the actions and the schemes by the same names. A rename therefore has to be made in the bindings
 * and in that class as well; a missing map or action throws at construction, a missing scheme when
 * it is first asked for.
 */
#include "framework/input/input_actions_json.h"

namespace NorwickGames::Input {

// Interactions are set on the bindings while those of the actions stay empty, which is what lets
// Tap behave differently by device: it has one binding for "Touchscreen" and another for
// "Keyboard&mouse". PointerMove and Hold need one binding each, since their "<Pointer>" path is
// listed in both groups, separated by a semicolon. The raw string delimiter lets the JSON keep its
// quotes unescaped; the text must not contain the closing sequence of parenthesis, delimiter and
// quote.
std::string_view InputActionsJson() {
  // A touch tap is the tap interaction with the input system's defaults, a mouse
  // tap the plain press of the left button; "Hold" follows the press of any pointer.
  static constexpr std::string_view json = R"json({
    "name": "InputActions",
    "maps": [
        {
            "name": "Gameplay",
            "id": "2e12ff72-c1c7-4f56-9a1a-cba780890eff",
            "actions": [
                {
                    "name": "PointerMove",
                    "type": "Value",
                    "id": "ba7dbf10-e377-43a0-a3ed-397dcf5f1272",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": ""
                },
                {
                    "name": "Tap",
                    "type": "Button",
                    "id": "919fd662-3c5a-401f-b7b2-99156725d0b2",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": ""
                },
                {
                    "name": "Hold",
                    "type": "Button",
                    "id": "3d060d7c-af82-4d0c-a12b-4953fba627ac",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": ""
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "d1de54f3-141c-451e-9c34-3799e46f07c9",
                    "path": "<Pointer>/position",
                    "interactions": "",
                    "processors": "",
                    "groups": "Touchscreen;Keyboard&mouse",
                    "action": "PointerMove",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "2372e023-3e9d-4207-b448-61f9031070b9",
                    "path": "<Touchscreen>/press",
                    "interactions": "Tap",
                    "processors": "",
                    "groups": "Touchscreen",
                    "action": "Tap",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "3c2d900b-200f-4fbc-a2c0-bf64d5c0a94f",
                    "path": "<Mouse>/leftButton",
                    "interactions": "Press",
                    "processors": "",
                    "groups": "Keyboard&mouse",
                    "action": "Tap",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "27cb1168-378d-4588-8a8f-86dc78279cba",
                    "path": "<Pointer>/press",
                    "interactions": "Press",
                    "processors": "",
                    "groups": "Touchscreen;Keyboard&mouse",
                    "action": "Hold",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        }
    ],
    "controlSchemes": [
        {
            "name": "Touchscreen",
            "bindingGroup": "Touchscreen",
            "devices": [
                {
                    "devicePath": "<Touchscreen>",
                    "isOptional": false,
                    "isOR": false
                }
            ]
        },
        {
            "name": "Keyboard&mouse",
            "bindingGroup": "Keyboard&mouse",
            "devices": [
                {
                    "devicePath": "<Keyboard>",
                    "isOptional": false,
                    "isOR": false
                },
                {
                    "devicePath": "<Mouse>",
                    "isOptional": false,
                    "isOR": false
                }
            ]
        }
    ]
})json";
  // The view refers to a literal with static storage, so it stays valid for the whole run and
  // callers need no copy. Building the text in a local string instead would leave the view
  // dangling.
  return json;
}

}  // namespace NorwickGames::Input
