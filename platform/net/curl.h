#pragma once
// The one place libcurl's header enters our code.
#pragma GCC system_header

#include <curl/curl.h>
