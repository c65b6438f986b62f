#pragma once
// Connects the services that core offers as hooks to the window layer of the running program.
namespace shell {
void installProgramServices();
}
