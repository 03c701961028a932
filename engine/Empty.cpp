// Placeholder translation unit for an engine module that has no sources yet.
