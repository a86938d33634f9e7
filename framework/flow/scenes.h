#pragma once
// The names of the application's scenes. "Menu" and "PhysicsSimulation" are known
// names that the flow itself never loads.
namespace NorwickGames::Game::Flow {

struct Scenes {
  static constexpr const char* Loader = "Loader";
  static constexpr const char* Splash = "Splash";
  static constexpr const char* Menu = "Menu";
  static constexpr const char* Game = "Game";
  static constexpr const char* PhysicsSimulation = "PhysicsSimulation";
};

}  // namespace NorwickGames::Game::Flow
