#pragma once

/// Adds the plug-in's classes to its descriptor, once.
void RegisterClasses();
