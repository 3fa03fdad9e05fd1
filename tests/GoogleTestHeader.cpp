// Compiles the GoogleTest header once; the test programs reuse its
// precompiled form.
