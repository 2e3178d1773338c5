#pragma once

#include <string>

#include "classlib/CString.h"

/// The points of a GPX file as gpsbabel lists them ("No,Latitude,Longitude,Date,Time" and a line for each, in UTC),
/// once the file has passed the GPX 1.1 schema with xmllint. A refusal by either fails the test.
std::string ReadGpxWithOtherPrograms(const CString& path);
