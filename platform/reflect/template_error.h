#pragma once
// The error of loading a template, a scene document or a settings asset. Its text
// names the source file and where in it the problem is:
//   "UI/GameWindow.json: object 'Root/Button', component 'Tap', field 'target': unknown reference id 7"
#include <stdexcept>
#include <string>

namespace platform::reflect {

class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform::reflect
