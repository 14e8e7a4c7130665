#pragma once

// Waits, answering pause and stop requests every 9 ms.
void delay_seconds(double seconds);
