#pragma once
// ReadOnlyAttribute: marks a serialized field that an inspector shows but does
// not let anyone edit (a value the component keeps up itself, shown for
// debugging). It has no effect at run time: the field is read and written as any
// other.
//   r.Field("currentHp", currentHp, NorwickGames::Tools::ReadOnlyAttribute{});
// Tools ask with FieldHandle::HasAttribute<ReadOnlyAttribute>().
namespace NorwickGames::Tools {

struct ReadOnlyAttribute {};

}  // namespace NorwickGames::Tools
