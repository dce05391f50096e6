// Placeholder for a folder whose units come later.
