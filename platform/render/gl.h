#pragma once
// The one door to OpenGL. Core 3.3 entry points come straight from libOpenGL
// (glvnd dispatches them to the driver of the current context), so no loader of
// function pointers is needed; a loader would only matter on drivers without glvnd.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
