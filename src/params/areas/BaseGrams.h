#pragma once
// Registers the base gram of every settings area built so far, so that the
// containers built afterwards hold a working gram in each of those areas.
// Start-up calls it once, before any container is constructed.
void RegisterBaseGrams();
