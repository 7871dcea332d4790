/* Takes nothing, touches no state and returns the constant 42. */
int lumadesk_ocr_stub_marker(void) { return 42; }
