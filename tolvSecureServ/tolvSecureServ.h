#pragma once
// Umbrella header of the secure-channel library.
