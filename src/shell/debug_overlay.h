#pragma once
// Diagnostic lines over the picture (debug builds only).
void DrawDebugOverlay();
