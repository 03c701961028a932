// Placeholder until the game has sources.
