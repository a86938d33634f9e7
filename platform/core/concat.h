#pragma once
// Pastes two tokens after expanding them, so registration macros can make one
// unique static name per line (VANTRELS_CONCAT(registration_, __COUNTER__)).
#define VANTRELS_CONCAT_TOKENS(a, b) a##b
#define VANTRELS_CONCAT(a, b) VANTRELS_CONCAT_TOKENS(a, b)
