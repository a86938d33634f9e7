/*
 * Registers the interfaces that BindInterfacesTo and extra values look up. OtherGreeter is
 * deliberately absent here, because one test expects the error for an unregistered type.
 */
#include "tests/platform/di/di_test_types.h"

#include "platform/reflect/type_registry.h"

using namespace ditest;
using platform::di::IDisposable;
using platform::di::IInitializable;
using platform::di::ILateTickable;
using platform::di::ITickable;

VANTRELS_REGISTER_AS(Greeter, void, "DiTestGreeter").Interfaces<IGreeter, INamed>();
VANTRELS_REGISTER_AS(FirstService, void, "DiTestFirstService")
    .Interfaces<IInitializable, ITickable, ILateTickable, IDisposable>();
VANTRELS_REGISTER_AS(SecondService, void, "DiTestSecondService")
    .Interfaces<IInitializable, ITickable, ILateTickable, IDisposable>();
