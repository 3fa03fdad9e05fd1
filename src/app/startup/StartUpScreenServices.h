#pragma once
// Installs the screen layer's services (display semaphore, analysis event
// queries, system manager tests, analysis container).

void InstallScreenServices();
