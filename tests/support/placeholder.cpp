// Fakes and fixture builders live in this folder.
